/*
 * Runs the enemy templates shipped with the game through hunting, dying and coming back, with real
 * navigation and physics. The fixture lays the ground, builds the navigation mesh from it and then
 * adds a survivor; each test spawns enemies and steps frames until their brains change state.
 * Behaviour is steered from outside, by moving the survivor and by a flag that says whether the
 * survivor is in the camp. The general tests run once per enemy type, and the roster tests compare
 * the types or use a single one.
 */
#include "engine/nav/NavMesh.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/Health.h"
#include "framework/weapons/MeleeWeapon.h"
#include "framework/weapons/TouchDamage.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Enemies/GameplayQueries.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/GameTest.h"

#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Global so that the answering function needs no capture. It outlives each test, so SetUp clears
// it.
bool g_inCamp = false;

// The game's own enemy templates on open ground, with the survivor at the origin.
class EnemyTemplatesTest : public GameTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    GameTest::SetUp();
    g_inCamp = false;
    GameplayQueries::SetInCampSourceForTests([] { return g_inCamp; });
    // The box is 1 high and centred at -0.5, which puts its top at height 0, where the enemies are
    // spawned. It has to exist before the mesh is built from the scene.
    Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "Collider", "shape": "box", "size": [100, 1, 100]}]})");
    NavMeshSettings nav;
    nav.cellSize = 0.4f;
    nav.tileSize = 48;
    ASSERT_TRUE(NavMesh::BuildFromScene(nav));
    // The high health lets the survivor outlast the attacks, and it stays switched on after death
    // so that the tests can still read it.
    player = Build(R"({"name": "Survivor", "tag": "Player", "layer": "Player", "components": [
        {"type": "Character"}, {"type": "MotionController"},
        {"type": "Health", "InitialHealth": 1000, "MaximumHealth": 1000, "SwitchOffOnDeath": false}]})");
  }
  void TearDown() override {
    // The source is shared by the whole program; left in place it would answer for later tests as
    // well.
    GameplayQueries::SetInCampSourceForTests(nullptr);
    GameTest::TearDown();
  }
  SpawnedEnemy& Spawn(const std::string& id, const Vec3& at) {
    SpawnedEnemy* e = Templates::Instantiate("enemies/" + id)->Get<SpawnedEnemy>();
    // The order matters: the enemy is set up, put into its despawned state and only then placed,
    // as one from a pool would be.
    e->Initialize();
    e->DeSpawn();
    e->Spawn(at, math::Identity);
    return *e;
  }
  static Brain& BrainOf(SpawnedEnemy& e) { return *e.Object().Get<Brain>(); }
  // Steps until the brain is in `state`, for at most `seconds`; true when it got there.
  bool StepUntil(Brain& b, const std::string& state, float seconds) {
    // The state is checked before each step, so a brain already there costs no frame. The limit
    // counts 60 frames a second: 1.5 seconds allow 90 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60) && b.CurrentStateName() != state; ++i) StepFrames(1);
    return b.CurrentStateName() == state;
  }
  // Gives 0 when the current weapon is not a melee weapon or has no damage area.
  static float Damage(SpawnedEnemy& e) {
    auto* w = dynamic_cast<MeleeWeapon*>(e.Object().Get<WeaponHandler>()->CurrentWeapon());
    return w && w->DamageArea ? w->DamageArea->DamageCaused : 0;
  }
  SceneObject* player = nullptr;
};
} // namespace

TEST_P(EnemyTemplatesTest, PatrolsChasesAttacksAndGivesUpInCampOrFarAway) {
  SpawnedEnemy& e = Spawn(GetParam(), Vec3(0, 0, 20));
  Brain& brain = BrainOf(e);
  EXPECT_EQ(e.EnemyName(), GetParam());
  StepSeconds(4);
  EXPECT_EQ(brain.CurrentStateName(), "Patrol");
  EXPECT_LT(math::Distance(e.GetTransform().Position(), Vec3(0, 0, 20)), 7.5f); // around its spot

  // Measured from where the enemy is now, since it has wandered for four seconds. Five units is
  // near enough to be noticed.
  player->GetTransform().SetPosition(e.GetTransform().Position() + Vec3(0, 0, -5));
  ASSERT_TRUE(StepUntil(brain, "Chase", 1));
  ASSERT_TRUE(StepUntil(brain, "Attack", 6));
  Health& survivor = *player->Get<Health>();
  StepSeconds(2.5f);
  EXPECT_LT(survivor.CurrentHealth(), survivor.MaximumHealth);
  // The blame falls on the enemy object itself, not on its weapon or damage area.
  EXPECT_EQ(survivor.LastInstigator(), &e.Object());

  // The survivor stays within reach, so the camp flag alone must end the attack. Clearing it must
  // start the chase again without any move.
  g_inCamp = true;
  ASSERT_TRUE(StepUntil(brain, "Patrol", 1.5f));
  StepSeconds(2);
  EXPECT_EQ(brain.CurrentStateName(), "Patrol"); // the camp holds it off
  g_inCamp = false;
  ASSERT_TRUE(StepUntil(brain, "Chase", 1));

  player->GetTransform().SetPosition(e.GetTransform().Position() + Vec3(0, 0, -45));
  EXPECT_TRUE(StepUntil(brain, "Patrol", 1.5f)); // too far away to keep after
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_P(EnemyTemplatesTest, DiesAsARagdollAndComesBackWhole) {
  // The survivor stands at the origin, so away from it means towards positive x, which is the
  // direction checked on the spine.
  SpawnedEnemy& e = Spawn(GetParam(), Vec3(6, 0, 0));
  StepFrames(2);
  e.Object().Get<Health>()->Kill();
  StepFrames(3);
  EXPECT_TRUE(e.EnemyDead());
  Body& spine = *e._spineRigidbody;
  EXPECT_TRUE(spine.IsSimulated());
  EXPECT_GT(spine.Velocity().x, 0.5f); // thrown away from the survivor
  StepSeconds(3);
  EXPECT_FALSE(e.Object().ActiveSelf());
  // The same object is used again, as a pool would do. Its spine must leave the physics simulation
  // and its brain must start over in patrol.
  e.DeSpawn();
  e.Spawn(Vec3(-6, 0, 0), math::Identity);
  StepFrames(2);
  EXPECT_FALSE(spine.IsSimulated());
  EXPECT_EQ(BrainOf(e).CurrentStateName(), "Patrol");
}

// Each id is both the template's file name under enemies/ and the enemy name the first test
// expects.
INSTANTIATE_TEST_SUITE_P(Enemies, EnemyTemplatesTest, ::testing::Values("Zombie", "Runner", "Brute"));

namespace {
// Gives the same world to plain tests that run once. They have no parameter, so they must not call
// GetParam().
class EnemyRosterTest : public EnemyTemplatesTest {};
} // namespace

TEST_F(EnemyRosterTest, RunnersAreFasterAndWeakerBrutesSlowerTougherAndHarder) {
  // Compares ratios and not fixed numbers, so the templates can be tuned freely while the brute
  // keeps at least three times the zombie's health and twice its damage.
  SpawnedEnemy& zombie = Spawn("Zombie", Vec3(-20, 0, 20));
  SpawnedEnemy& runner = Spawn("Runner", Vec3(0, 0, 20));
  SpawnedEnemy& brute = Spawn("Brute", Vec3(20, 0, 20));
  StepFrames(2);
  auto speed = [](SpawnedEnemy& e) { return e.Object().Get<MoveAbility>()->WalkSpeed; };
  auto health = [](SpawnedEnemy& e) { return e.Object().Get<Health>()->MaximumHealth; };
  EXPECT_GT(speed(runner), speed(zombie));
  EXPECT_LT(health(runner), health(zombie));
  EXPECT_LT(speed(brute), speed(zombie));
  EXPECT_GE(health(brute), 3 * health(zombie));
  EXPECT_GE(Damage(brute), 2 * Damage(zombie));
}

TEST_F(EnemyRosterTest, AZombieKillsASurvivorWhoStandsStill) {
  Health& survivor = *player->Get<Health>();
  // Lowered from 1000 so that one zombie can finish the job within the 1200 frames, or 20 seconds,
  // that the loop allows.
  survivor.SetHealth(30);
  SpawnedEnemy& e = Spawn("Zombie", Vec3(0, 0, 4));
  for (int i = 0; i < 60 * 20 && survivor.Alive(); ++i) StepFrames(1);
  EXPECT_TRUE(survivor.Dead());
  ASSERT_TRUE(StepUntil(BrainOf(e), "Patrol", 1)); // nothing left to hunt
}
