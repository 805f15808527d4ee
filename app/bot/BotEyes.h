#pragma once
#include "app/bot/BotQuestEyes.h"
#include "app/bot/BotView.h"
#include "engine/core/Handle.h"

#include <array>
#include <cstdint>

namespace framework {
class Character;
} // namespace framework
namespace engine {
class Component;
class SceneObject;
class Scene;
} // namespace engine

namespace app {

class BotBrain;

/// Reads the scene into a BotView: what a player sees on the screen. The game's own pieces
/// (screens, refill area, timed pick-ups) are known by the type names the scene gives them,
/// so the bot needs none of their headers and keeps working as they change inside. Searches
/// of the whole scene run a few times a second into kept references; nothing is allocated
/// per frame.
class BotEyes {
public:
  /// Component type names the bot looks for.
  static constexpr const char* ResultsScreenType = "RefillScavangeResultsUI";
  static constexpr const char* DeathScreenType = "DeathUI";
  static constexpr const char* RatePromptType = "RateController";
  static constexpr const char* RefillAreaType = "RefillArea";
  static constexpr const char* TimedPickupType = "ItemPickerByTime";
  /// Game seconds between searches of the whole scene.
  static constexpr double ScanInterval = 0.25;

  /// Fills `view` for this frame; pick-ups that `brain` gave up on are left out.
  void Look(BotView& view, const BotBrain& brain);

private:
  void LookAtPlayer(BotView& view);
  void LookAtScreens(BotView& view) const;
  void Scan(const Vec3& from, const BotBrain& brain);
  /// What a scan looks at: the screens and areas known by name, characters and pick-ups.
  static bool Sought(const Component& c);
  bool Nearer(float d, float best, const Component& c, const Component* held) const;
  void Consider(Component& c, const Vec3& from, const BotBrain& brain);

  /// What the bot makes of a component by its type name.
  enum class Kind : uint8_t { Other, ResultsScreen, DeathScreen, RatePrompt, RefillArea, TimedPickup };
  static Kind Classify(const Component& c);
  Kind KindOf(const Component& c);
  struct KindMemo {
    const char* name = nullptr;
    Kind kind = Kind::Other;
  };
  std::array<KindMemo, 512> _kinds{};

  BotQuestEyes _quests;
  double _nextScan = -1;
  Ref<SceneObject> _player;
  Ref<Character> _character;
  Ref<Component> _resultsScreen;
  Ref<Component> _deathScreen;
  Ref<Component> _ratePrompt;
  /// Home: the refill area of the camp the outing started from. A camp beyond a closed gate may be
  /// nearer as the crow flies, but the way there is shut.
  Ref<Component> _refillArea;
  float _refillDistance = 0;
  bool _choosingHome = true;
  Ref<Character> _enemy;
  float _enemyDistance = 0;
  Ref<SceneObject> _pickup;
  Ref<Component> _pickupComponent; ///< what made _pickup one
  const Scene* _scene = nullptr;
  float _pickupDistance = 0;
};

} // namespace app
