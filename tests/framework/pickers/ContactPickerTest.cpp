/*
 * Checks how a pick-up hands its quantity to whoever touches it. Contacts are mostly raised by
 * calling OnContact directly, and the last test lets a physics trigger raise them instead. Takes
 * are reported through PickedCallback, which Record turns into a list of amounts. Once nothing is
 * left the object switches itself off, at once or after DisableDelay, and that is also what sends
 * a pooled one back to its pool.
 */
#include "framework/pickers/ContactPicker.h"

#include "engine/scene/Registry.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/ObjectPool.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
// An inventory with room for a limited number of units.
class RoomPicker : public ContactPicker {
  SCRAPDAYS_COMPONENT(RoomPicker)
public:
  int room = 2;

protected:
  // Returns what was really taken, which may be 0, and the caller keeps the rest. With room for 2
  // and a quantity of 5 it takes 2, so the room is 0 and 3 units remain.
  int Take(SceneObject&, const std::string&, int quantity) override {
    const int taken = std::min(room, quantity);
    room -= taken;
    return taken;
  }
};
REGISTER_COMPONENT(RoomPicker);

class ContactPickerTest : public TestWorld {
protected:
  SceneObject& Player(const char* layer = "Player") {
    return *Build({{"name", "Survivor"}, {"layer", layer}, {"tag", "Player"}});
  }
  // The type name decides which component is built and P only how it is looked up, so the two have
  // to be changed together: a RoomPicker needs both.
  template <class P = ContactPicker> P& Pickup(nlohmann::json fields, const char* type = "ContactPicker") {
    fields["type"] = type;
    return *Build({{"name", "Scrap"}, {"components", {fields}}})->Get<P>();
  }
  std::vector<int> picks;
  void Record(ContactPicker& p) {
    p.PickedCallback = [this](ContactPicker&, SceneObject&, int q) { picks.push_back(q); };
  }
};
} // namespace

TEST_F(ContactPickerTest, OnlyTargetLayersTakeItAndItSwitchesOffWhenEmpty) {
  auto& p = Pickup({{"Quantity", 4}});
  Record(p);
  // No target layers are given in the fields, so this relies on the defaults, which accept Player
  // and turn Enemies away.
  p.OnContact(Player("Enemies"));
  EXPECT_TRUE(picks.empty());
  SceneObject& player = Player();
  p.OnContact(player);
  EXPECT_EQ(picks, (std::vector<int>{4}));
  EXPECT_FALSE(p.Object().ActiveSelf());
  p.OnContact(player); // a switched-off pick-up is not taken twice
  EXPECT_EQ(picks.size(), 1u);
}

TEST_F(ContactPickerTest, APartialTakeLeavesTheRestOnTheGround) {
  auto& p = Pickup<RoomPicker>({{"Quantity", 5}}, "RoomPicker");
  Record(p);
  SceneObject& player = Player();
  p.OnContact(player);
  EXPECT_EQ(p.RemainingQuantity(), 3);
  EXPECT_TRUE(p.Object().ActiveSelf());
  p.OnContact(player); // no room left: nothing is taken and nothing reported
  p.room = 10;
  p.OnContact(player);
  EXPECT_EQ(picks, (std::vector<int>{2, 3}));
  EXPECT_FALSE(p.Object().ActiveSelf());
}

TEST_F(ContactPickerTest, DelayedSwitchOff) {
  auto& p = Pickup({{"DisableDelay", 0.3}});
  p.OnContact(Player());
  // 0.25 seconds fall short of the 0.3 delay; the next step brings the total to 0.35 and passes
  // it.
  StepSeconds(0.25f);
  EXPECT_TRUE(p.Object().ActiveSelf());
  StepSeconds(0.1f);
  EXPECT_FALSE(p.Object().ActiveSelf());
}

TEST_F(ContactPickerTest, APooledPickUpGoesBackToItsPoolAndComesOutFull) {
  SceneObject& holder = GetScene().Create("Pickups");
  ObjectPool& pool = holder.Add<ObjectPool>();
  pool.PooledTemplate = "samples/SampleContactPickup";
  // With one instance and no growth, the second Spawn can succeed only if the first object really
  // came back.
  pool.PoolSize = 1;
  pool.CanGrow = false;
  pool.FillObjectPool();
  SceneObject* o = pool.Spawn({1, 0, 1}, math::Identity);
  ASSERT_NE(o, nullptr);
  o->Get<ContactPicker>()->OnContact(Player());
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->Parent(), &pool.Waiting()->Object());
  EXPECT_EQ(pool.Spawn({}, math::Identity), o);
  // The quantity was used up before the return, so reading 3 again shows that it is restored for
  // the next use.
  EXPECT_EQ(o->Get<ContactPicker>()->RemainingQuantity(), 3);
}

TEST_F(ContactPickerTest, APlayerBodyWalkingIntoTheTriggerTakesIt) {
  auto& p = *Build(R"({"name": "Scrap", "position": [3, 0, 0], "layer": "Items", "components": [
      {"type": "Collider", "shape": "sphere", "radius": 0.5, "isTrigger": true},
      {"type": "ContactPicker", "Quantity": 2}]})")
                 ->Get<ContactPicker>();
  Record(p);
  SceneObject* player = Build(R"({"name": "Survivor", "layer": "Player", "components": [
      {"type": "Collider", "size": [0.5, 0.5, 0.5]}, {"type": "Body", "kinematic": true}]})");
  // The player's box ends at x = 0.25 and the sphere begins at 3 - 0.5 = 2.5, so nothing may be
  // picked until the body is moved in.
  StepFrames(3);
  EXPECT_TRUE(picks.empty());
  player->GetTransform().SetPosition({3, 0, 0});
  StepFrames(3);
  EXPECT_EQ(picks, (std::vector<int>{2}));
  EXPECT_FALSE(p.Object().ActiveSelf());
}
