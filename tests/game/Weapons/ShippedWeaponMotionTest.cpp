#include "SurvivorFixture.h"
#include "engine/render/Shape.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using ShippedWeaponMotionTest = SurvivorTest;
} // namespace

// The survivor's own club, as the game gives it: each swing at a target in reach carries its look
// around the body through most of the arc, and the look is back at rest between swings.
TEST_F(ShippedWeaponMotionTest, TheHeldClubSwingsItsLookAroundTheSurvivor) {
  Health& target = Target(Vec3(0, 0, 1.3f));
  target.MaximumHealth = 100000;
  target.SetHealth(100000);
  Weapon* club = HeldWeapon();
  ASSERT_NE(club, nullptr);
  const Shape* look = club->Object().FindChild("Look")->Get<Shape>();
  ASSERT_NE(look, nullptr);
  const Transform& body = character->ModelObject().GetTransform();
  auto turn = [&] {
    const Vec3 p = Vec3(look->ModelMatrix()[3]) - body.Position();
    const Vec3 local = glm::inverse(body.Rotation()) * p;
    return glm::degrees(std::atan2(local.x, local.z));
  };
  const float rest = turn();
  for (int i = 0; i < 120 && club->LastUseTime() < 0; ++i) StepFrames(1);
  ASSERT_GT(club->LastUseTime(), 0) << "the club never swung at the target";
  float lo = rest, hi = rest;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    lo = std::min(lo, turn());
    hi = std::max(hi, turn());
  }
  EXPECT_GT(hi - lo, 80.0f);
  StepSeconds(0.2f);
  EXPECT_NEAR(turn(), rest, 1.0f);
}
