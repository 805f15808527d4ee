/*
 * Fires single bullets through real physics steps at targets and walls placed along +Z. The
 * fixture's gun spawns each shot directly, so the tests do not depend on trigger timing. They then
 * let the bullet fly and look at the targets' health, at where the shot stopped and at whether its
 * object went inactive, which is how a spent shot looks in the pool.
 */
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Projectile.h"
#include "framework/weapons/ProjectileWeapon.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
// A pistol at the origin facing +Z, firing the sample bullet (10 damage, 25 units/s).
class ProjectileHitTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject* g = Build(R"({"name": "Pistol", "components": [
        {"type": "ProjectileWeapon", "ProjectileTemplate": "samples/Bullet", "TimeBetweenUses": 5,
         "ProjectileSpawnOffset": [0, 1, 0.6], "PoolSize": 2}]})");
    gun = g->Get<ProjectileWeapon>();
    StepFrames(1);
  }
  Health& Target(const Vec3& at) {
    SceneObject* o = Build(nlohmann::json{{"template", "samples/TrainingTarget"}, {"position", at}});
    return *o->Get<Health>();
  }
  SceneObject& Wall(const Vec3& at) {
    SceneObject& w = GetScene().Create("Wall");
    w.SetLayer(Layers::NameToLayer("Obstacles"));
    w.GetTransform().SetPosition(at);
    w.Add<Collider>().SetSize(Vec3(4, 3, 0.5f));
    return w;
  }
  // Goes round the trigger and the fire rate. As shot 0 of 1 it is not fanned, so it flies
  // straight along +Z. Gives null when nothing could be spawned.
  Projectile* FireOne() {
    SceneObject* shot = gun->SpawnProjectile(gun->SpawnPosition(), 0, 1);
    return shot ? shot->Get<Projectile>() : nullptr;
  }
  ProjectileWeapon* gun = nullptr;
};
} // namespace

TEST_F(ProjectileHitTest, AShotHitsTheFirstTargetOnceAndGoesBackToThePool) {
  Health& near = Target(Vec3(0, 0, 6));
  Health& far = Target(Vec3(0, 0, 9));
  Projectile* p = FireOne();
  ASSERT_NE(p, nullptr);
  StepSeconds(1.0f);
  // The targets start at 30, so one hit of 10 leaves 20, and the far one is untouched.
  EXPECT_FLOAT_EQ(near.CurrentHealth(), 20);
  EXPECT_FLOAT_EQ(far.CurrentHealth(), 30);
  // The pointer is still usable after the hit because a spent shot is switched off and kept, not
  // destroyed.
  EXPECT_FALSE(p->Object().ActiveSelf());
  EXPECT_LT(p->GetTransform().Position().z, 6.0f);
}

TEST_F(ProjectileHitTest, APiercingShotHitsEachTargetInItsWayOnceAndPassesTheDead) {
  Health& dead = Target(Vec3(0, 0, 3));
  dead.Kill();
  Health& first = Target(Vec3(0, 0, 6));
  Health& second = Target(Vec3(0, 0, 7.2f));
  Projectile* p = FireOne();
  // Set after spawning but before the first physics step, so the whole flight uses these values.
  p->DeactivateOnHit = false;
  p->Speed = 200; // 4 units per physics step: the dead and both targets lie within one or two steps
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(first.CurrentHealth(), 20);
  // Testing only the end position of each step would jump over targets 1.2 apart, so the hits must
  // be found along the path.
  EXPECT_FLOAT_EQ(second.CurrentHealth(), 20);
}

TEST_F(ProjectileHitTest, AnObstacleStopsTheShotBeforeTheTargetBehindIt) {
  Wall(Vec3(0, 1, 4));
  Health& target = Target(Vec3(0, 0, 6));
  Projectile* p = FireOne();
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(target.CurrentHealth(), 30);
  EXPECT_FALSE(p->Object().ActiveSelf());
  // The wall is 0.5 thick, so its near face is at z = 3.75. The bullet's centre stops one radius
  // before that.
  EXPECT_NEAR(p->GetTransform().Position().z, 4 - 0.25f - p->Radius, 0.05f);
}

TEST_F(ProjectileHitTest, TheKillIsCreditedToTheShooterAndTheTargetSwitchesOffAfterItsDelay) {
  SceneObject& hero = GetScene().Create("Hero");
  hero.Add<Character>();
  gun->SetOwner(hero.Get<Character>(), nullptr);
  Health& target = Target(Vec3(0, 0, 4));
  // Equal to one bullet's damage, so a single hit kills.
  target.SetHealth(10);
  FireOne();
  // The flight from z = 0.6 to 4 takes about 0.14 s at 25 units/s, so the target has died but its
  // delay has not yet run out.
  StepSeconds(0.3f);
  EXPECT_TRUE(target.Dead());
  EXPECT_EQ(target.LastInstigator(), &hero);
  EXPECT_TRUE(target.Object().ActiveSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(target.Object().ActiveSelf());
}
