#include "app/bot/BotEyes.h"

#include "app/bot/BotBrain.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/AnimatedView.h"
#include "engine/ui/UiButton.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/pickers/ContactPicker.h"
#include "game/Players/PlayerData.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace app {

namespace {
// Matches the exact type name by its text, so a type reporting another name does not match, even
// if derived.
bool Is(const Component& c, const char* typeName) { return std::strcmp(c.TypeName(), typeName) == 0; }

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

bool Living(const Character& c) {
  if (!c.IsActiveAndEnabled() || c.Condition() == CharacterCondition::Dead) return false;
  const Health* h = c.CharacterHealth();
  // A character without a Health component counts as living.
  return !h || h->Alive();
}

// Up on the screen: its object shows, and its view (if it animates) is not on its way out.
bool Shown(const Component* screen) {
  if (!screen || !screen->Object().IsActiveInTree()) return false;
  const AnimatedView* view = screen->Object().Get<AnimatedView>();
  return !view || view->IsShown();
}

// The continue button: one named so if the screen has several, else the first one.
UiButton* ContinueButtonOf(const Component& screen) {
  UiButton* first = nullptr;
  for (UiButton* b : screen.Object().GetAllInChildren<UiButton>()) {
    // The missing first letter lets both "Continue" and "continue" match.
    if (b->Object().Name().find("ontinue") != std::string::npos) return b;
    if (!first) first = b;
  }
  return first;
}

// The rating prompt is answered the way most players answer it: later.
UiButton* LaterButtonOf(const Component& prompt) {
  for (UiButton* b : prompt.Object().GetAllInChildren<UiButton>())
    if (b->Object().Name() == "Later") return b;
  return nullptr;
}
} // namespace

void BotEyes::Look(BotView& view, const BotBrain& brain) {
  view.time = Time::GameTime();
  // Comes before the scan, which measures its distances from view.player.
  LookAtPlayer(view);
  if (view.time >= _nextScan) {
    _nextScan = view.time + ScanInterval;
    Scan(view.player, brain);
  }
  LookAtScreens(view);
  const PlayerData& record = PlayerData::Instance();
  view.day = record.Day;
  view.tutorialStage = record.TutorialStage;

  view.hasRefill = _refillArea && _refillArea->IsActiveAndEnabled();
  if (view.hasRefill) view.refill = _refillArea->Object().GetTransform().Position();
  Character* enemy = _enemy.Get();
  view.hasEnemy = enemy && Living(*enemy);
  if (view.hasEnemy) view.enemy = enemy->GetTransform().Position();
  SceneObject* pickup = _pickup.Get();
  // The brain may have given up on this pick-up since the last scan, so it is asked again here.
  const bool pickupLies = pickup && pickup->IsActiveInTree() && !brain.Ignores(pickup);
  view.pickup = pickupLies ? pickup : nullptr;
  if (pickupLies) view.pickupAt = pickup->GetTransform().Position();
  _quests.Look(view);
}

void BotEyes::LookAtPlayer(BotView& view) {
  // The lookup by tag is repeated only while the handle is empty, for instance after the player
  // object is gone.
  if (!_player) {
    _player = World::Current()->GetScene().FindByTag("Player");
    _character = _player ? _player->Get<Character>() : nullptr;
  }
  SceneObject* player = _player.Get();
  view.hasPlayer = player != nullptr;
  if (!player) return;
  view.player = player->GetTransform().Position();
  Character* character = _character.Get();
  view.alive = player->IsActiveInTree() && (!character || Living(*character));
  const Health* health = character ? character->CharacterHealth() : nullptr;
  // Health as a share of the maximum. Without a Health component, or with a maximum of zero, it
  // reads as full, so the brain sees no reason to retreat.
  view.health = health && health->MaximumHealth > 0 ? health->CurrentHealth() / health->MaximumHealth : 1.0f;
}

void BotEyes::LookAtScreens(BotView& view) const {
  const Component* shown = nullptr;
  // The death screen wins when both screens are up.
  if (Shown(_deathScreen.Get())) {
    view.screen = BotScreen::Death;
    shown = _deathScreen.Get();
  } else if (Shown(_resultsScreen.Get())) {
    view.screen = BotScreen::Results;
    shown = _resultsScreen.Get();
  } else {
    view.screen = BotScreen::Play;
  }
  view.continueButton = shown ? ContinueButtonOf(*shown) : nullptr;
  // Set apart from view.screen: the prompt can be up over any screen, or over play.
  view.promptButton = Shown(_ratePrompt.Get()) ? LaterButtonOf(*_ratePrompt.Get()) : nullptr;
}

void BotEyes::Scan(const Vec3& from, const BotBrain& brain) {
  _enemy = nullptr;
  _pickup = nullptr;
  _pickupComponent = nullptr;
  // Home is chosen at the camp, while a refill or a death screen brings the player back there.
  const BotState state = brain.State();
  _choosingHome = !_refillArea || state == BotState::Refilling || state == BotState::Confirm || state == BotState::Dead;
  if (_choosingHome) _refillArea = nullptr;
  _enemyDistance = _pickupDistance = _refillDistance = std::numeric_limits<float>::max();
  World& world = *World::Current();
  _scene = &world.GetScene();
  for (Component* c : world.Watched(&Sought))
    if (!c->Destroying() && !c->Object().Destroying()) Consider(*c, from, brain);
}

bool BotEyes::Nearer(float d, float best, const Component& c, const Component* held) const {
  // The watched list runs in the order things were made; an even distance goes to the one first
  // on the map, as a search of the scene would have it.
  return d < best || (d == best && held && _scene->Precedes(c, *held));
}

bool BotEyes::Sought(const Component& c) {
  auto* mutableC = const_cast<Component*>(&c);
  return Classify(c) != Kind::Other || ComponentCast<Character>(mutableC) || ComponentCast<ContactPicker>(mutableC);
}

BotEyes::Kind BotEyes::Classify(const Component& c) {
  return Is(c, ResultsScreenType) ? Kind::ResultsScreen
         : Is(c, DeathScreenType) ? Kind::DeathScreen
         : Is(c, RatePromptType)  ? Kind::RatePrompt
         : Is(c, RefillAreaType)  ? Kind::RefillArea
         : Is(c, TimedPickupType) ? Kind::TimedPickup
                                  : Kind::Other;
}

BotEyes::Kind BotEyes::KindOf(const Component& c) {
  // The same type always gives the same name text: each type's names are compared once.
  const char* name = c.TypeName();
  const std::size_t mask = _kinds.size() - 1;
  for (std::size_t i = (reinterpret_cast<std::uintptr_t>(name) >> 3) & mask, probes = 0; probes < _kinds.size();
       i = (i + 1) & mask, ++probes) {
    KindMemo& m = _kinds[i];
    if (m.name == name) return m.kind;
    if (m.name) continue;
    m.name = name;
    m.kind = Classify(c);
    return m.kind;
  }
  // Full (more types than slots): compared every time.
  return Classify(c);
}

void BotEyes::Consider(Component& c, const Vec3& from, const BotBrain& brain) {
  const Kind kind = KindOf(c);
  // Screens are found while hidden too; everything else only while it is on the map.
  if (kind == Kind::ResultsScreen) _resultsScreen = &c;
  if (kind == Kind::DeathScreen) _deathScreen = &c;
  if (kind == Kind::RatePrompt) _ratePrompt = &c;
  // Most components are none of what the bot looks for: where they stand is not worked out.
  const auto distance = [&] { return FlatDistance(from, c.GetTransform().Position()); };
  // The home camp's area counts while it waits for its timer too.
  if (_choosingHome && kind == Kind::RefillArea && c.Object().IsActiveInTree()) {
    const float d = distance();
    if (Nearer(d, _refillDistance, c, _refillArea.Get())) {
      _refillArea = &c;
      _refillDistance = d;
    }
  }
  if (!c.IsActiveAndEnabled()) return;
  if (auto* character = ComponentCast<Character>(&c)) {
    if (character->Type == CharacterType::AI && Living(*character)) {
      const float d = distance();
      if (Nearer(d, _enemyDistance, c, _enemy.Get())) {
        _enemy = character;
        _enemyDistance = d;
      }
    }
    return;
  }
  const bool pickup = kind == Kind::TimedPickup || [&] {
    const auto* contact = ComponentCast<ContactPicker>(&c);
    return contact && contact->RemainingQuantity() > 0;
  }();
  if (!pickup) return;
  const float d = distance();
  if (Nearer(d, _pickupDistance, c, _pickupComponent.Get()) && !brain.Ignores(&c.Object())) {
    _pickupComponent = &c;
    _pickup = &c.Object();
    _pickupDistance = d;
  }
}

} // namespace app
