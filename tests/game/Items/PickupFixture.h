#pragma once
#include "../GameTest.h"
#include "engine/core/Math.h"
#include "game/Characters/Inventories/PikableItemsType.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class Inventory;
class ItemPickerByTime;

/// A world with the player's inventory (not saved), a player that can be put anywhere, and
/// helpers to count what the inventory holds and to step until something happens.
class PickupTest : public GameTest {
protected:
  void SetUp() override;
  Inventory* MakeInventory();
  /// A player capsule (radius 0.4, 1.8 high, no gravity) tagged "Player".
  SceneObject& MakePlayer(const Vec3& at = Vec3(30, 0, 0));
  /// Puts the player's feet at `at` and lets the collision world see it.
  void MovePlayer(const Vec3& at);
  int CountOf(PikableItemsType type) const;
  /// Steps frames until `done` holds or `seconds` of game time have passed; returns the game
  /// seconds stepped.
  double StepUntil(const std::function<bool()>& done, float seconds = 5);
  /// The scene's object count, children included.
  int ObjectCount() const;

  Inventory* inventory = nullptr;
  SceneObject* player = nullptr;
};

} // namespace game
