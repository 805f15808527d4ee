#pragma once
#include "../PickupFixture.h"
#include "game/Base/Namespace.h"

#include <vector>

namespace game {

class ItemPickerByTime;

/// Pick-up worlds on private assets: "Crate" (a scrap pick-up that lands where it is put, and
/// switches on its "Sparkle" child on "OnInstantiate"), "Hopper" (the same with the hop), and the
/// table "Items/Loot/TestLoot", whose every roll gives a Crate of 4 and a Crate of 2.
class LootTest : public PickupTest {
protected:
  void SetUp() override;
  /// A flat ground on the "Ground" layer whose top is at `topY`, `size` wide, centred on (x, z).
  void Ground(float x, float z, float topY, float size = 12);
  /// The active pick-ups of the scene.
  std::vector<ItemPickerByTime*> Pickups() const;
};

} // namespace game
