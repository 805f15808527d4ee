#include "framework/weapons/AutoAim.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "support/TestWorld.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// A character at the origin holding the sample pistol (auto-aim radius 8, scans every 0.1 s).
class AutoAimTest : public TestWorld {
protected:
  // The frame has to run before CurrentWeapon is read, since the handler equips its initial weapon
  // only once started. Gravity is off because the scene has no floor and the distances below
  // assume a hero at the origin.
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject* o = Build(R"({"name": "Hero", "layer": "Player", "components": [
        {"type": "Character", "Model": "./Model"},
        {"type": "MotionController", "useGravity": false},
        {"type": "Health"},
        {"type": "WeaponHandler", "InitialWeapon": "samples/SamplePistol", "InitialWeaponID": "Pistol"}],
      "children": [{"name": "Model"}]})");
    hero = o->Get<Character>();
    StepFrames(1);
    aim = hero->FindAbility<WeaponHandler>()->CurrentWeapon()->Get<AutoAim>();
  }
  Health& Target(const Vec3& at) {
    return *Build(nlohmann::json{{"template", "samples/TrainingTarget"}, {"position", at}})->Get<Health>();
  }
  // Has to be on the Obstacles layer to block the view. It is 2 wide, 3 high and 0.3 thick, so
  // placed at y = 1 it spans -0.5 to 2.5.
  SceneObject& Wall(const Vec3& at) {
    SceneObject& w = GetScene().Create("Wall");
    w.SetLayer(Layers::NameToLayer("Obstacles"));
    w.GetTransform().SetPosition(at);
    w.Add<Collider>().SetSize(Vec3(2, 3, 0.3f));
    return w;
  }
  // Longer than the 0.1 s between scans, so at least one falls inside it wherever the timer
  // stands.
  void Scan() { StepSeconds(0.15f); }
  Character* hero = nullptr;
  AutoAim* aim = nullptr;
};
} // namespace

TEST_F(AutoAimTest, PicksTheNearestLivingTargetWithinReachAndTurnsTheWeaponToIt) {
  ASSERT_NE(aim, nullptr);
  Target(Vec3(0, 0, 2)).Kill();
  // About 4.2 away, against 5.4 for the next one. The dead target at 2 is nearer than both and
  // must be passed over.
  Health& nearest = Target(Vec3(3, 0, 3));
  Target(Vec3(-5, 0, 2));
  Target(Vec3(0, 0, -9)); // out of reach
  Scan();
  EXPECT_EQ(aim->TargetHealth(), &nearest);
  Vec3 toTarget = glm::normalize(Vec3(3, 0, 3));
  EXPECT_NEAR(glm::distance(aim->AimDirection(), toTarget), 0, 1e-4);
  EXPECT_NEAR(glm::distance(aim->Object().GetTransform().Forward(), toTarget), 0, 1e-4);
}

TEST_F(AutoAimTest, ATargetBehindAnObstacleIsNotTakenAndOneThatGoesBehindOneIsDropped) {
  Wall(Vec3(0, 1, 2));
  Health& hidden = Target(Vec3(0, 0, 4));
  Health& open = Target(Vec3(6, 0, 0));
  Scan();
  EXPECT_EQ(aim->TargetHealth(), &open);
  // Turned so that its wide side lies across the line to the open target. The other one is still
  // behind the first wall, so nothing is left to choose.
  Wall(Vec3(3, 1, 0)).GetTransform().SetRotation(math::Euler(0, 90, 0));
  Scan();
  EXPECT_EQ(aim->TargetHealth(), nullptr);
  EXPECT_FALSE(aim->HasTarget());
  (void)hidden;
}

TEST_F(AutoAimTest, TheTargetIsKeptWhileValidAndDroppedTheFrameItDies) {
  Health& first = Target(Vec3(0, 0, 6));
  Scan();
  ASSERT_EQ(aim->TargetHealth(), &first);
  Health& closer = Target(Vec3(0, 0, -2));
  Scan();
  // A target that is still valid is not swapped for a nearer one, here 2 away against 6, so the
  // aim does not jump about.
  EXPECT_EQ(aim->TargetHealth(), &first);

  first.Kill();
  StepFrames(1);
  // Not compared with null, because a scan may fall in this very frame and already have found the
  // closer target.
  EXPECT_NE(aim->TargetHealth(), &first);
  Scan();
  EXPECT_EQ(aim->TargetHealth(), &closer);

  // Leaving the reach ends it too.
  closer.Object().GetTransform().SetPosition(Vec3(0, 0, -12));
  Scan();
  EXPECT_FALSE(aim->HasTarget());
  // With no target the weapon points where the model faces again.
  EXPECT_NEAR(glm::distance(aim->Object().GetTransform().Forward(), hero->Model->GetTransform().Forward()), 0, 1e-4);
}

TEST_F(AutoAimTest, TheShooterItselfIsNeverItsTarget) {
  // The hero has a Health and is on the Player layer, so only a check for the shooter itself can
  // rule it out here.
  aim->TargetLayers = Layers::Mask({"Player", "Enemies"});
  Scan();
  EXPECT_FALSE(aim->HasTarget());
}

TEST_F(AutoAimTest, TheSamplePistolShootsItsTargetToTheSideUntilItIsDeadThenStopsAiming) {
  Health& target = Target(Vec3(-6, 0, 1));
  auto* handler = hero->FindAbility<WeaponHandler>();
  Weapon* pistol = handler->CurrentWeapon();
  handler->SetShootInput(true);
  StepSeconds(1.0f); // the first shot left before the first scan; the second, at 0.4 s, is aimed
  EXPECT_TRUE(aim->HasTarget());
  EXPECT_LT(target.CurrentHealth(), 30); // the model still faces +Z; the weapon turned to the target
  StepSeconds(1.0f);
  EXPECT_TRUE(target.Dead());
  // The trigger is still held at this point, so the aim is released by the target's death and not
  // by the end of shooting.
  EXPECT_FALSE(aim->HasTarget());
  EXPECT_NEAR(glm::distance(pistol->GetTransform().Forward(), hero->Model->GetTransform().Forward()), 0, 1e-4);
}

// The scan once listed 32 colliders, in the collision world's order, and took the nearest of
// those: in a crowd the nearest could be left out. The nearest here joins last, behind a crowd
// small enough to be listed one by one and one the broadphase lists.
TEST_F(AutoAimTest, InADenseCrowdTheNearestIsTakenWhicheverOrderTheyJoinedIn) {
  for (const int crowd : {40, 120}) {
    std::vector<SceneObject*> made;
    for (int i = 0; i < crowd; ++i) {
      const float a = static_cast<float>(i) * 2.39996f,
                  r = 4.0f + 3.5f * static_cast<float>(i) / static_cast<float>(crowd);
      made.push_back(&Target(Vec3(r * std::cos(a), 0, r * std::sin(a))).Object());
    }
    Health& nearest = Target(Vec3(1.5f, 0, 1));
    made.push_back(&nearest.Object());
    Scan();
    EXPECT_EQ(aim->TargetHealth(), &nearest) << crowd << " in the crowd";
    for (SceneObject* o : made) Destroy(o);
    StepFrames(1);
  }
}
