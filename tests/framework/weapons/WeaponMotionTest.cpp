#include "framework/weapons/WeaponMotion.h"

#include "engine/render/Shape.h"
#include "framework/weapons/MeleeWeapon.h"
#include "framework/weapons/TouchDamage.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace engine;
using namespace framework;

namespace {
// Where a shape is drawn, as a point.
Vec3 Drawn(const Shape& s) { return Vec3(s.ModelMatrix()[3]); }
// The turn of a point about the vertical axis through the origin, in degrees (0 ahead, 90 right).
float Yaw(const Vec3& p) { return glm::degrees(std::atan2(p.x, p.z)); }

class WeaponMotionTest : public TestWorld {
protected:
  SceneObject* Club() {
    SceneObject* o = Build(R"({"name": "Club", "components": [
        {"type": "MeleeWeapon", "DamageArea": "./Area", "InitialDelay": 0.1, "ActiveDuration": 0.2,
         "TimeBetweenUses": 2},
        {"type": "WeaponMotion", "SwingArc": 110, "SwingBack": 0.35, "SwingReturn": 0.2}],
      "children": [
        {"name": "Area", "position": [0, 1, 1], "components": [
          {"type": "Collider", "shape": "box", "isTrigger": true}, {"type": "TouchDamage"}]},
        {"name": "Look", "position": [0.6, 1, 0.35], "components": [{"type": "Shape", "size": [0.1, 0.1, 0.8]}]}]})");
    StepFrames(1);
    return o;
  }
};
} // namespace

// The swing is drawn back to the right while it winds up, sweeps across the front while the
// damage area is on and comes back to rest; the area itself never moves.
TEST_F(WeaponMotionTest, AMeleeSwingSweepsThroughItsArcOverTheAttacksTime) {
  SceneObject* club = Club();
  auto& weapon = *club->Get<MeleeWeapon>();
  const Shape& look = *club->FindChild("Look")->Get<Shape>();
  const Transform& area = club->FindChild("Area")->GetTransform();
  const Vec3 areaAt = area.Position();
  const float rest = Yaw(Drawn(look));

  weapon.WeaponInputStart();
  StepFrames(1);
  weapon.WeaponInputStop();
  const double used = weapon.LastUseTime();
  ASSERT_GT(used, 0);
  struct Sample {
    float at;    // game seconds after the use
    float turn;  // drawn turn from rest, degrees
    bool areaOn; // the damage area at that time
  };
  // 110 degrees, a third of it drawn back (+38.5) over half the wind-up; the sweep to -71.5 passes
  // the front as the area switches on, and the far end is held while the area stays on.
  const Sample samples[] = {{0.0333f, 28.5f, false}, {0.0833f, 24.6f, false}, {0.1333f, -25.6f, true},
                            {0.25f, -71.5f, true},   {0.4f, -35.75f, false},  {0.6f, 0, false}};
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    StepSeconds(static_cast<float>(used + s.at - Time::GameTime()));
    const float expected =
        weapon.Get<WeaponMotion>()->SwingAngle(static_cast<float>(Time::GameTime() - used), 0.1f, 0.2f);
    EXPECT_NEAR(expected, s.turn, 3.0f);
    EXPECT_NEAR(Yaw(Drawn(look)) - rest, expected, 0.5f);
    EXPECT_EQ(weapon.AreaActive(), s.areaOn);
    EXPECT_EQ(area.Position(), areaAt);
  }
}

TEST_F(WeaponMotionTest, AShotKicksTheWeaponBackAndItSettles) {
  SceneObject* pistol = Build(R"({"name": "Pistol", "rotation": [0, 90, 0], "components": [
      {"type": "ProjectileWeapon", "TimeBetweenUses": 1, "ProjectileTemplate": "samples/Bullet", "PoolSize": 2},
      {"type": "WeaponMotion", "RecoilDistance": 0.2, "RecoilSeconds": 0.1}],
    "children": [{"name": "Look", "position": [0.5, 1, 0.4], "components": [{"type": "Shape"}]}]})");
  StepFrames(1);
  const Shape& look = *pistol->FindChild("Look")->Get<Shape>();
  const Vec3 rest = Drawn(look);
  const Vec3 forward = pistol->GetTransform().Forward();
  auto& weapon = *pistol->Get<Weapon>();
  weapon.WeaponInputStart();
  StepFrames(1);
  weapon.WeaponInputStop();
  ASSERT_GT(weapon.LastUseTime(), 0);
  const Vec3 kicked = Drawn(look) - rest;
  // Straight back along the barrel, most of the distance in the first frame.
  EXPECT_LT(glm::dot(kicked, forward), -0.12f);
  EXPECT_NEAR(glm::length(kicked - forward * glm::dot(kicked, forward)), 0, 1e-4f);
  StepSeconds(0.15f);
  EXPECT_NEAR(glm::distance(Drawn(look), rest), 0, 1e-5f);
}
