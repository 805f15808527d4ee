/*
 * Builds the inventory and player for pick-up tests and measures what became of them. The two Make
 * methods keep what they build in the fixture's fields, which the other helpers read, so a player
 * has to be set before it is moved.
 */
#include "PickupFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/MotionController.h"
#include "game/Characters/Inventories/Inventory.h"

namespace game {

namespace {
// Starts at 1 for the object itself, so an object with two childless children gives 3.
int CountBelow(const SceneObject& o) {
  int n = 1;
  for (auto& c : o.Children()) n += CountBelow(*c);
  return n;
}
} // namespace

void PickupTest::SetUp() { GameTest::SetUp(); }

Inventory* PickupTest::MakeInventory() {
  inventory =
      Build(R"({"name": "Inventory", "components": [{"type": "Inventory", "Persistent": false}]})")->Get<Inventory>();
  return inventory;
}

SceneObject& PickupTest::MakePlayer(const Vec3& at) {
  player = Build({{"name", "Player"},
                  {"tag", "Player"},
                  {"layer", "Player"},
                  {"position", at},
                  {"components",
                   {{{"type", "MotionController"},
                     {"radius", 0.4},
                     {"height", 1.8},
                     {"center", {0, 0.9, 0}},
                     {"useGravity", false}}}}});
  return *player;
}

void PickupTest::MovePlayer(const Vec3& at) { player->Get<MotionController>()->Teleport(at); }

// Gives 0 without an inventory or without an entry of this type; otherwise the first matching
// entry decides.
int PickupTest::CountOf(PikableItemsType type) const {
  if (!inventory) return 0;
  for (const auto& r : inventory->GetCurrentResources())
    if (r->ItemType == type) return r->Quantity;
  return 0;
}

// Asks `done` before each frame, so a condition that already holds returns 0 with nothing stepped.
// Whole frames are stepped, so the result can run slightly past `seconds`.
double PickupTest::StepUntil(const std::function<bool()>& done, float seconds) {
  const double start = Time::GameTime();
  while (!done() && Time::GameTime() - start < seconds) StepFrames(1);
  return Time::GameTime() - start;
}

int PickupTest::ObjectCount() const {
  int n = 0;
  for (auto& r : world->GetScene().Roots()) n += CountBelow(*r);
  return n;
}

} // namespace game
