#include "app/bot/BotQuestEyes.h"

#include "engine/scene/World.h"
#include "game/Levels/InGameEvents/LevelEvent.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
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

// The closed safe of `event` nearest to `from`; false when every one is open.
bool NearestClosedSafe(const game::LevelEvent& event, Vec3 from, Vec3& at) {
  float best = std::numeric_limits<float>::max();
  for (game::IEventObject* object : event.Objects()) {
    auto* component = dynamic_cast<Component*>(object);
    auto* safe = component ? component->Object().Get<game::SafeWithLoot>() : nullptr;
    if (!safe || safe->Openned() || !safe->Object().IsActiveInTree()) continue;
    const Vec3 p = OpeningPoint(*safe);
    if (FlatDistance(from, p) < best) {
      best = FlatDistance(from, p);
      at = p;
    }
  }
  return best < std::numeric_limits<float>::max();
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
  game::InGameEventsManager* manager = Manager();
  if (!manager) return;
  // The nearest event by where its indicator points, then its nearest closed safe.
  float nearest = std::numeric_limits<float>::max();
  for (const auto& [id, info] : manager->CurrentEvents()) {
    if (!info.Event || info.Event->IsCompleted()) continue;
    if (info.Event->QuestType() == game::QuestType::NeedRefill) {
      view.refillQuest = true;
      continue;
    }
    const auto* event = dynamic_cast<const game::LevelEvent*>(info.Event);
    SceneObject* point = info.Event->GetEventPointTransform();
    Vec3 safe;
    if (!event || !point || !NearestClosedSafe(*event, view.player, safe)) continue;
    const float d = FlatDistance(view.player, point->GetTransform().Position());
    if (d >= nearest) continue;
    nearest = d;
    view.hasQuest = true;
    view.questAt = safe;
  }
}

} // namespace app
