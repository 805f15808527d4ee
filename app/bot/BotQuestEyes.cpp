#include "app/bot/BotQuestEyes.h"

#include "engine/scene/World.h"
#include "game/Levels/InGameEvents/LevelEvent.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Levels/InGameEvents/TutorialEvents/RefillTutorialEvent.h"
#include "game/Managers/InGameEventsManager.h"

#include <limits>

namespace app {

namespace {
float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

// Where to stand to open a safe: where its loot starts, in front of its door and inside its
// volume, clear of its body.
Vec3 OpeningPoint(const game::SafeWithLoot& safe) {
  const SceneObject* start = safe._lootStartingPos.Get();
  return (start ? *start : safe.Object()).GetTransform().Position();
}

bool Closed(const game::SafeWithLoot& safe) { return !safe.Openned() && safe.Object().IsActiveInTree(); }

// The closed safe of `event` nearest to `from`, or `held` while it is one of the event's closed
// safes; null when every one is open.
game::SafeWithLoot* ClosedSafe(const game::LevelEvent& event, Vec3 from, const game::SafeWithLoot* held) {
  float best = std::numeric_limits<float>::max();
  game::SafeWithLoot* nearest = nullptr;
  for (game::IEventObject* object : event.Objects()) {
    auto* component = dynamic_cast<Component*>(object);
    auto* safe = component ? component->Object().Get<game::SafeWithLoot>() : nullptr;
    if (!safe || !Closed(*safe)) continue;
    if (safe == held) return safe;
    const float d = FlatDistance(from, OpeningPoint(*safe));
    if (d < best) {
      best = d;
      nearest = safe;
    }
  }
  return nearest;
}
} // namespace

game::InGameEventsManager* BotQuestEyes::Manager() {
  if (!_manager && !_searched) {
    _searched = true;
    _manager = World::Current()->GetScene().FindFirst<game::InGameEventsManager>();
  }
  return _manager.Get();
}

void BotQuestEyes::Look(BotView& view) {
  view.hasQuest = false;
  view.refillQuest = false;
  view.tutorialQuest = false;
  game::InGameEventsManager* manager = Manager();
  if (!manager) return;
  game::SafeWithLoot* held = _target.Get();
  if (held && !Closed(*held)) held = nullptr;
  // The event of the safe walked to, else the nearest by where its indicator points; then its
  // nearest closed safe.
  float nearest = std::numeric_limits<float>::max();
  game::SafeWithLoot* chosen = nullptr;
  bool chosenHeld = false;
  for (const auto& [id, info] : manager->CurrentEvents()) {
    if (!info.Event || info.Event->IsCompleted()) continue;
    if (info.Event->QuestType() == game::QuestType::NeedRefill) {
      view.refillQuest = true;
      continue;
    }
    SceneObject* point = info.Event->GetEventPointTransform();
    // A tutorial stage is walked to where its indicator points (the enemy, the loot, the
    // workbench, the gate); the refill stage is the way home, which the brain knows by itself.
    if (auto* stage = dynamic_cast<game::TutorialEvent*>(info.Event)) {
      if (point && !dynamic_cast<game::RefillTutorialEvent*>(stage)) {
        view.hasQuest = true;
        view.questAt = point->GetTransform().Position();
        view.tutorialQuest = true;
      }
      continue;
    }
    const auto* event = dynamic_cast<const game::LevelEvent*>(info.Event);
    game::SafeWithLoot* safe = event && point && !chosenHeld ? ClosedSafe(*event, view.player, held) : nullptr;
    if (!safe) continue;
    const float d = FlatDistance(view.player, point->GetTransform().Position());
    if (safe != held && d >= nearest) continue;
    nearest = d;
    chosen = safe;
    chosenHeld = safe == held;
  }
  _target = chosen;
  // A refill offer or a death takes the stage's indicator away but not the stage: a player
  // remembers where it pointed until the stage is done.
  if (view.tutorialQuest) {
    _stagePoint = view.questAt;
    _stageOfPoint = view.tutorialStage;
    _hasStagePoint = true;
    return;
  }
  if (_hasStagePoint && _stageOfPoint == view.tutorialStage && !chosen) {
    view.hasQuest = true;
    view.tutorialQuest = true;
    view.questAt = _stagePoint;
    return;
  }
  _hasStagePoint = false;
  view.hasQuest = chosen != nullptr;
  if (chosen) view.questAt = OpeningPoint(*chosen);
}
} // namespace app
