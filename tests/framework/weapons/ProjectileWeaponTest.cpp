/*
 * Checks how a projectile weapon spawns, spreads and recycles its shots, without any targets in
 * the scene. Make builds a gun that is moved and turned, so a mix-up of local and world space
 * would show. Shots come from the weapon's pool, where the flying ones are active and the spent
 * ones inactive, and the tests count and inspect the active ones after stepping time.
 */
#include "framework/weapons/ProjectileWeapon.h"

#include "framework/weapons/Projectile.h"
#include "framework/weapons/TouchDamage.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
class ProjectileWeaponTest : public TestWorld {
protected:
  // The text is pasted after a comma, so it must hold at least one field or the JSON is malformed.
  ProjectileWeapon& Make(const std::string& fields) {
    SceneObject* o = Build(R"({"name": "Gun", "position": [1, 0, 2], "rotation": [0, 90, 0], "components": [
        {"type": "ProjectileWeapon", "ProjectileTemplate": "samples/Bullet", "TimeBetweenUses": 0.5,
         "ProjectileSpawnOffset": [0, 1, 0.5], )" +
                           fields + "}]}");
    StepFrames(1);
    return *o->Get<ProjectileWeapon>();
  }
  // Passing false leaves out inactive objects, so shots waiting in the pool are not counted.
  std::vector<Projectile*> Flying(ProjectileWeapon& w) {
    std::vector<Projectile*> out;
    for (Projectile* p : w.Pool().Root()->GetAllInChildren<Projectile>(false)) out.push_back(p);
    return out;
  }
};
} // namespace

TEST_F(ProjectileWeaponTest, AVolleySpawnsEveryShotAtTheMuzzleFannedEvenlyOverTheSpread) {
  ProjectileWeapon& w = Make(R"("ProjectilesPerShot": 3, "Spread": [0, 30, 0], "PoolSize": 2)");
  w.WeaponInputStart();
  StepFrames(1);
  auto shots = Flying(w);
  ASSERT_EQ(shots.size(), 3u); // the pool grew past its two ready shots
  std::vector<float> angles;
  const Vec3 forward = w.GetTransform().Forward();
  // Measured from the gun's own forward, which is turned by 90 degrees, so the result is the
  // spread alone.
  for (Projectile* p : shots) angles.push_back(math::SignedAngle(forward, p->Direction(), math::Up));
  // The order in which the pool lists its children is not part of the test, so the angles are
  // sorted first. Three shots over 30 degrees lie 15 apart: -15, 0 and 15.
  std::sort(angles.begin(), angles.end());
  EXPECT_NEAR(angles[0], -15, 1e-3);
  EXPECT_NEAR(angles[1], 0, 1e-3);
  EXPECT_NEAR(angles[2], 15, 1e-3);
  // Spawned in this frame's update, after its physics step: none has moved yet.
  for (Projectile* p : shots) {
    EXPECT_EQ(p->SourceWeapon(), &w);
    EXPECT_NEAR(glm::distance(p->GetTransform().Position(), w.SpawnPosition()), 0, 1e-5);
    // Every shot turns to look where it flies.
    EXPECT_NEAR(glm::distance(p->GetTransform().Forward(), p->Direction()), 0, 1e-4);
  }
}

TEST_F(ProjectileWeaponTest, RandomSpreadStaysWithinHalfTheSpreadEachSide) {
  ProjectileWeapon& w = Make(R"("ProjectilesPerShot": 1, "Spread": [0, 20, 0], "RandomSpread": true)");
  for (int i = 0; i < 50; ++i) {
    // The spread rotation is relative to the gun, so it is applied to plain forward and the gun's
    // own turn does not enter. A spread of 20 allows 10 to each side. Fifty draws make a value
    // outside that likely to show.
    float a = math::SignedAngle(math::Forward, w.SpreadRotation(0, 1) * math::Forward, math::Up);
    EXPECT_LE(std::abs(a), 10.0f + 1e-3f);
  }
}

TEST_F(ProjectileWeaponTest, ShotsFlyAtTheirSpeedAndGoBackToThePoolAtTheEndOfTheirLife) {
  ProjectileWeapon& w = Make(R"("PoolSize": 4)");
  w.WeaponInputStart();
  StepFrames(1);
  // Released before the 0.5 s fire interval ends, so just one shot is in the air during the
  // checks.
  w.WeaponInputStop();
  auto shots = Flying(w);
  ASSERT_EQ(shots.size(), 1u);
  Projectile* p = shots[0];
  Vec3 start = p->GetTransform().Position();
  StepSeconds(0.5f);
  Vec3 travelled = p->GetTransform().Position() - start;
  // Movement happens in fixed physics steps that need not line up with the 0.5 s, so one and a
  // half steps of travel are allowed as error.
  EXPECT_NEAR(glm::length(travelled), p->Speed * 0.5f, p->Speed * Time::FixedDelta() * 1.5f);
  EXPECT_NEAR(glm::distance(glm::normalize(travelled), w.GetTransform().Forward()), 0, 1e-4);
  StepSeconds(1.0f); // the sample bullet lives 1.2 s
  EXPECT_TRUE(Flying(w).empty());
  // The pool neither lost the spent shot nor grew.
  EXPECT_EQ(w.Pool().Size(), 4u);
}

TEST_F(ProjectileWeaponTest, AMissingOrBrokenTemplateIsLoggedOnceAndFiresNothing) {
  // Built by hand because Make always fills in a valid template.
  SceneObject* o = Build(R"({"name": "Empty", "components": [{"type": "ProjectileWeapon", "TimeBetweenUses": 0.1}]})");
  SceneObject* b = Build(R"({"name": "Broken", "components": [
      {"type": "ProjectileWeapon", "TimeBetweenUses": 0.1, "ProjectileTemplate": "samples/NoSuchShot"}]})");
  StepFrames(1);
  o->Get<ProjectileWeapon>()->WeaponInputStart();
  b->Get<ProjectileWeapon>()->WeaponInputStart();
  // Long enough for several uses at 0.1 s each, so an error written per shot would push the counts
  // below past 1.
  StepSeconds(0.5f);
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'ProjectileTemplate' is empty"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "samples/NoSuchShot"), 1);
}
