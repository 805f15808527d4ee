#pragma once
#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"

#include <string>
#include <vector>

namespace framework {
class Character;
} // namespace framework
namespace engine {
class VirtualCamera;
} // namespace engine

namespace game {

class GameplayManager;
class Inventory;

/// Named game events with the game time they were raised at.
struct TimedNames : EventListener<GameEvent> {
  struct Entry {
    std::string name;
    double time;
  };
  std::vector<Entry> seen;
  TimedNames();
  ~TimedNames() override;
  void OnEvent(const GameEvent& e) override;
  int Count(const std::string& name) const;
  /// Game time of the first event of that name, or -1.
  double TimeOf(const std::string& name) const;
  /// Index of the first event of that name, or -1.
  int IndexOf(const std::string& name) const;
};

/// A small camp world: the four cameras on a rig, the managers, the inventory, a canvas with every
/// view the flow drives (results with two rows, death screen, fade, HUD), the player at the refill
/// point, and a camp around it with its area, refill area (x 93..97) and workbench (x 78..82).
class DayTest : public GameTest {
protected:
  void SetUp() override;
  /// Builds the world and starts the game ("Load", HUD up).
  void StartWorld();
  /// Puts the player's feet at `position` and lets the triggers see it.
  void MovePlayerTo(const Vec3& position);
  /// Tutorial over, so that the timer rules apply.
  void FinishTutorial();
  VirtualCamera* Camera(const std::string& name) const;
  /// The camera the rig shows.
  VirtualCamera* LiveCamera() const;
  bool Shown(const std::string& canvasChild) const;

  static inline const Vec3 InCampOutsideAreas{88.5f, 0.17f, -500.0f};
  static inline const Vec3 InRefillArea{95.0f, 0.17f, -495.0f};
  static inline const Vec3 OutsideCamp{88.5f, 0.17f, -440.0f};
  static inline const Vec3 AtWorkbench{80.0f, 0.17f, -495.0f};

  GameplayManager* manager = nullptr;
  Inventory* inventory = nullptr;
  Character* player = nullptr;
  TimedNames names;
};

} // namespace game
