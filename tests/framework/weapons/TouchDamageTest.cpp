/*
 * Calls TryDamage directly, with no physics, to test who may be hurt by a damage area and how
 * often. Targets are objects with 100 health on a chosen layer, and the area accepts the Enemies
 * layer. The results are the return value, the remaining health and the hit count.
 */
#include "framework/weapons/TouchDamage.h"

#include "engine/scene/Layers.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class TouchDamageTest : public TestWorld {
protected:
  // SwitchOffOnDeath is false so that a killed target stays active, and a refusal then comes from
  // its being dead.
  Health& Target(const char* name, const char* layer) {
    SceneObject* o = Build(std::string(R"({"name": ")") + name + R"(", "layer": ")" + layer +
                           R"(", "components": [{"type": "Health", "InitialHealth": 100, "MaximumHealth": 100,
                           "SwitchOffOnDeath": false}], "children": [{"name": "Hitbox"}]})");
    return *o->Get<Health>();
  }
  TouchDamage& Area() {
    SceneObject* o = Build(R"({"name": "Area", "components": [
        {"type": "TouchDamage", "TargetLayers": ["Enemies"], "DamageCaused": 12}]})");
    return *o->Get<TouchDamage>();
  }
};
} // namespace

TEST_F(TouchDamageTest, EachTargetIsHitOncePerActivationWithTheDamageAndCritSetByTheWeapon) {
  Health& zombie = Target("Zombie", "Enemies");
  TouchDamage& area = Area();
  SceneObject& hero = GetScene().Create("Hero");
  area.SetOwner(&hero);
  // Replaces the 12 set in the JSON: 100 - 7 = 93. The critical flag does not change the amount.
  area.SetDamage(7, true);
  // A touch on a child collider counts for the Health above it.
  SceneObject& hitbox = *zombie.Object().FindChild("Hitbox");
  hitbox.SetLayer(Layers::NameToLayer("Enemies"));
  EXPECT_TRUE(area.TryDamage(hitbox));
  // The hitbox and its parent lead to the same Health, so the second touch counts as a repeat.
  EXPECT_FALSE(area.TryDamage(zombie.Object()));
  EXPECT_FLOAT_EQ(zombie.CurrentHealth(), 93);
  EXPECT_EQ(zombie.LastInstigator(), &hero);

  // Switching off and on starts a new activation, which forgets who was already hit. HitCount is
  // not reset by it and goes on to 2.
  area.Object().SetActive(false);
  area.Object().SetActive(true);
  EXPECT_TRUE(area.TryDamage(zombie.Object()));
  EXPECT_FLOAT_EQ(zombie.CurrentHealth(), 86);
  EXPECT_EQ(area.HitCount(), 2);
}

TEST_F(TouchDamageTest, OtherLayersTheOwnerAndTheDeadAreNotHit) {
  Health& player = Target("Player", "Player");
  Health& zombie = Target("Zombie", "Enemies");
  Health& corpse = Target("Corpse", "Enemies");
  corpse.Kill();
  TouchDamage& area = Area();
  EXPECT_FALSE(area.TryDamage(player.Object()));
  area.SetOwner(&zombie.Object());
  EXPECT_FALSE(area.TryDamage(zombie.Object()));
  EXPECT_FALSE(area.TryDamage(corpse.Object()));
  SceneObject& wall = GetScene().Create("Wall");
  wall.SetLayer(Layers::NameToLayer("Enemies"));
  // The layer fits, but there is no Health on the wall or above it.
  EXPECT_FALSE(area.TryDamage(wall));
  EXPECT_FLOAT_EQ(player.CurrentHealth(), 100);
  EXPECT_FLOAT_EQ(zombie.CurrentHealth(), 100);
  EXPECT_EQ(area.HitCount(), 0);
}

TEST_F(TouchDamageTest, UnknownLayerNamesAreConfigurationErrors) {
  SceneObject* o = Build(R"({"name": "Area", "components": [
      {"type": "TouchDamage", "TargetLayers": ["Enemies", "Ghosts"]}]})");
  // The unknown name is left out of the mask and the valid one still counts.
  EXPECT_EQ(o->Get<TouchDamage>()->TargetLayers, Layers::Mask({"Enemies"}));
  EXPECT_EQ(log->Count(LogLevel::Error, "Ghosts"), 1);
}
