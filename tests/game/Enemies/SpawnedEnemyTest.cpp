/*
 * Drives single enemies through Initialize, DeSpawn and Spawn and checks what a death changes and
 * what the next Spawn restores. Make() leaves its enemy switched off, so a test chooses the time
 * and place of the spawn. The ragdoll tests kill through Health and then read the spine body,
 * whose push depends on where the player stands. The hide tests move the shared camera and step
 * time between calls of CanBeHide, because an answer depends on the calls before it.
 */
#include "EnemyTestWorld.h"
#include "engine/anim/AnimatorParams.h"
#include "engine/physics/Body.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Templates.h"
#include "framework/ai/DetectTargetInRadius.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class SpawnedEnemyTest : public EnemyTestWorld {
protected:
  SpawnedEnemy& Make(const char* templateId = "test/Ragdoll") {
    SpawnedEnemy* e = Templates::Instantiate(templateId)->Get<SpawnedEnemy>();
    e->Initialize();
    e->DeSpawn();
    return *e;
  }
  // Needs an enemy from test/Ragdoll, the one template with a Spine child.
  static Body& Spine(SpawnedEnemy& e) { return *e.Object().FindChild("Spine")->Get<Body>(); }
};
} // namespace

TEST_F(SpawnedEnemyTest, SpawnBringsTheEnemyInAliveWhereAskedAndDeSpawnTakesItOut) {
  SpawnedEnemy& e = Make("test/Walker");
  EXPECT_FALSE(e.Object().ActiveSelf());
  const Quat turn = math::Euler(0, 90, 0);
  e.Spawn(Vec3(4, 0, 2), turn);
  EXPECT_TRUE(e.Object().ActiveSelf());
  EXPECT_EQ(e.GetTransform().Position(), Vec3(4, 0, 2));
  EXPECT_NEAR(glm::dot(e.GetTransform().Rotation(), turn), 1.0f, 1e-4f);
  Character& c = *e.Object().Get<Character>();
  EXPECT_TRUE(c.IsActiveAndEnabled());
  EXPECT_EQ(c.Condition(), CharacterCondition::Normal);
  e.DeSpawn();
  EXPECT_FALSE(e.Object().ActiveSelf());
  EXPECT_FALSE(c.Enabled());
  EXPECT_FALSE(e.EnemyDead());
}

TEST_F(SpawnedEnemyTest, ARagdollDeathThrowsTheSpineAwayFromThePlayerAndSpawnGivesEverythingBack) {
  SpawnedEnemy& e = Make();
  e.Spawn(Vec3(5, 0, 0), math::Identity);
  StepFrames(2);
  // Read before the kill, because the simulated body then carries the spine away; the respawn has
  // to bring back exactly this local position.
  const Vec3 spineRest = Spine(e).GetTransform().LocalPosition();
  e.Object().Get<Health>()->Kill();
  // No frame has run since Kill, so the flag, the controller and the animator must all change
  // inside that call.
  EXPECT_TRUE(e.EnemyDead());
  EXPECT_FALSE(e.Object().Get<MotionController>()->Enabled());
  EXPECT_FALSE(e.Object().GetInChildren<AnimatorParams>(true)->Enabled());
  StepFrames(3);
  Body& spine = Spine(e);
  EXPECT_TRUE(spine.IsSimulated());
  EXPECT_GT(spine.GetTransform().Position().x, 5.05f); // pushed along +x, away from the player at the origin
  StepSeconds(1);
  EXPECT_FALSE(e.Object().ActiveSelf()); // the health switched it off after its delay

  e.DeSpawn();
  e.Spawn(Vec3(-3, 0, 4), math::Identity);
  EXPECT_FALSE(e.EnemyDead());
  EXPECT_TRUE(e.Object().Get<MotionController>()->IsActiveAndEnabled());
  EXPECT_TRUE(e.Object().GetInChildren<AnimatorParams>(true)->IsActiveAndEnabled());
  EXPECT_FALSE(spine.IsSimulated());
  EXPECT_EQ(spine.GetTransform().LocalPosition(), spineRest);
  EXPECT_FLOAT_EQ(e.Object().Get<Health>()->CurrentHealth(), 10);
}

TEST_F(SpawnedEnemyTest, InitializingTwiceStillHandlesEachDeathOnce) {
  SpawnedEnemy& once = Make();
  SpawnedEnemy& twice = Make();
  // If this added a second death handler, the spine would be pushed twice and fly along +z at
  // about double the speed the other has along +x.
  twice.Initialize();
  once.Spawn(Vec3(5, 0, 0), math::Identity);
  twice.Spawn(Vec3(0, 0, 5), math::Identity);
  StepFrames(1);
  once.Object().Get<Health>()->Kill();
  twice.Object().Get<Health>()->Kill();
  StepFrames(1);
  // Both were pushed by one force of the same size, at the same distance from the player.
  EXPECT_NEAR(Spine(once).Velocity().x, Spine(twice).Velocity().z, 0.05f);
  // Two spines at rest would also pass the comparison above, so this makes sure there was a push
  // at all.
  EXPECT_GT(Spine(once).Velocity().x, 1.0f);
}

TEST_F(SpawnedEnemyTest, WithoutAPlayerTheRagdollJustFalls) {
  Destroy(player);
  StepFrames(1);
  SpawnedEnemy& e = Make();
  e.Spawn(Vec3(5, 0, 0), math::Identity);
  StepFrames(1);
  e.Object().Get<Health>()->Kill();
  StepFrames(3);
  EXPECT_TRUE(e.EnemyDead());
  // The enemy stands at x = 5, so a push away from the origin would show up here. The vertical
  // speed is left out because gravity changes it.
  EXPECT_NEAR(Spine(e).Velocity().x, 0, 1e-3f);
}

TEST_F(SpawnedEnemyTest, CanBeHideRemembersTheLastTestAndCountsThreeSecondsFromLeavingTheView) {
  SpawnedEnemy& seen = Make("test/Walker");
  seen.Spawn(Vec3(0), math::Identity);
  StepSeconds(5);
  EXPECT_FALSE(seen.CanBeHide()); // in view
  LookAway();
  StepSeconds(1);
  EXPECT_FALSE(seen.CanBeHide()); // out of view since this test
  // The count starts at the test made at 6 s, not when the camera moved at 5 s: at 8.9 s only 2.9
  // s have passed, at 9.1 s it is 3.1 s.
  StepSeconds(2.9f);
  EXPECT_FALSE(seen.CanBeHide());
  StepSeconds(0.2f);
  EXPECT_TRUE(seen.CanBeHide());
}

TEST_F(SpawnedEnemyTest, ANewEnemyOutOfViewCountsFromGameStart) {
  SpawnedEnemy& fresh = Make("test/Walker");
  SpawnedEnemy& late = Make("test/Walker");
  fresh.Spawn(Vec3(0), math::Identity);
  late.Spawn(Vec3(0), math::Identity);
  LookAway();
  StepSeconds(2.5f);
  // At 2.5 s the three seconds are not over. If they were counted from this first test, the answer
  // at 3.5 s would still be false.
  EXPECT_FALSE(fresh.CanBeHide());
  StepSeconds(1);
  EXPECT_TRUE(fresh.CanBeHide());
  EXPECT_TRUE(late.CanBeHide()); // never tested before: hideable at once
}

TEST_F(SpawnedEnemyTest, PursuingMakesEveryDetectionReachTwoHundredUnits) {
  // Two detectors with different radii show that the change reaches both, not just the first one
  // found.
  SceneObject* o = Build(R"({"template": "test/Walker", "components": [
      {"type": "DetectTargetInRadius", "Label": "Spot", "Radius": 5},
      {"type": "DetectTargetInRadius", "Label": "Keep", "Radius": 12}]})");
  SpawnedEnemy& e = *o->Get<SpawnedEnemy>();
  e.Initialize();
  e.SetPursuePlayer();
  for (DetectTargetInRadius* d : o->GetAll<DetectTargetInRadius>()) EXPECT_FLOAT_EQ(d->Radius, 200) << d->Label;
}
