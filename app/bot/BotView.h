#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"

namespace app {

/// Which screen stands between the bot and the map.
enum class BotScreen {
  /// The map is played.
  Play,
  /// The refill results screen: its continue button starts the refill.
  Results,
  /// The death screen: its continue button confirms the death.
  Death,
};

/// What the bot sees in one frame: only what the game shows a player (where things are, which
/// screen is up) and the player record's day and tutorial stage.
struct BotView {
  /// Game seconds.
  double time = 0;

  bool hasPlayer = false;
  /// The character is alive and switched on.
  bool alive = false;
  Vec3 player{0};
  /// What the health bar shows, 0..1.
  float health = 1;

  BotScreen screen = BotScreen::Play;
  /// The continue button of the screen shown (null while playing, or when it has none).
  Ref<UiButton> continueButton;
  /// The button that puts off a prompt shown over the game (the rating prompt), or null.
  Ref<UiButton> promptButton;

  /// The refill area of the camp (where the day is closed), when the map has one.
  bool hasRefill = false;
  Vec3 refill{0};

  /// The nearest living enemy.
  bool hasEnemy = false;
  Vec3 enemy{0};

  /// The nearest pick-up still lying on the map (ones the bot gave up on are left out).
  Ref<SceneObject> pickup;
  Vec3 pickupAt{0};

  /// Where to stand to open the nearest closed safe of the nearest unfinished current event.
  bool hasQuest = false;
  Vec3 questAt{0};
  /// The refill event is current: the indicators point back to camp.
  bool refillQuest = false;
  /// `questAt` is where a tutorial stage's indicator points.
  bool tutorialQuest = false;

  int day = 1;
  int tutorialStage = 0;
};

} // namespace app
