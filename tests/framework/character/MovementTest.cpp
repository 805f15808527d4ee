/*
 * Checks how input turns into movement and how the model's facing is chosen, on a hero with a
 * motion controller and a pistol. Tests mainly go through Walked, which sets the input, steps time
 * and returns the distance covered. The input stays set after the call, so further steps keep
 * moving the hero until it is changed or cleared. Facing is read from the model, which turns
 * separately from the character's body.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Layers.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/character/MoveAbility.h"
#include "framework/character/PauseAbility.h"
#include "framework/health/Health.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "support/TestWorld.h"

#include <functional>

using namespace engine;
using namespace framework;

namespace {
// A walking character on flat ground, with movement, facing, pause and a pistol.
class MovementTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject& ground = GetScene().Create("Ground");
    ground.SetLayer(Layers::NameToLayer("Ground"));
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.Add<Collider>().SetSize(Vec3(60, 1, 60));
    // With RotationSpeed 0 the model turns at once, so facing tests can compare directions after a
    // short walk; the test of a limited turn sets its own speed.
    SceneObject* o = Build(R"({"name": "Hero", "layer": "Player", "components": [
        {"type": "Character", "Model": "./Model"},
        {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Health", "SwitchOffOnDeath": false},
        {"type": "MoveAbility", "WalkSpeed": 4},
        {"type": "FacingAbility", "RotationSpeed": 0},
        {"type": "PauseAbility"},
        {"type": "WeaponHandler", "InitialWeapon": "samples/SamplePistol"}],
      "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}]})");
    hero = o->Get<Character>();
    move = o->Get<MoveAbility>();
    facing = o->Get<FacingAbility>();
    StepFrames(2);
  }
  Vec3 Position() const { return hero->GetTransform().Position(); }
  /// How far the hero walks in `seconds` with the given input.
  float Walked(const Vec3& input, float seconds) {
    Vec3 start = Position();
    move->SetMovement(input);
    StepSeconds(seconds);
    // The straight line from start to end, which matches the ground covered because the input
    // stays constant during the call.
    return glm::distance(Position(), start);
  }
  Character* hero = nullptr;
  MoveAbility* move = nullptr;
  FacingAbility* facing = nullptr;
};
} // namespace

TEST_F(MovementTest, TheInputTimesTheSpeedMovesTheControllerAndFullInputIsCapped) {
  Vec3 start = Position();
  EXPECT_NEAR(Walked(Vec3(1, 0, 0), 1.0f), 4, 0.15f);
  EXPECT_GT(Position().x, start.x);
  EXPECT_NEAR(hero->Controller()->Velocity().x, 4, 0.05f);
  EXPECT_NEAR(hero->Animator()->GetFloat("Speed"), 4, 0.05f);
  EXPECT_NEAR(Walked(Vec3(3, 0, 4), 0.5f), 2, 0.1f);    // longer than 1: full speed, not five times
  EXPECT_NEAR(Walked(Vec3(0, 0, 0.5f), 1.0f), 2, 0.1f); // half input, half speed
  // Half a second at 8 covers the same 4 units as the first walk of one second. ResetSpeed then
  // goes back to the configured WalkSpeed.
  move->MovementSpeed = 8;
  EXPECT_NEAR(Walked(Vec3(1, 0, 0), 0.5f), 4, 0.15f);
  move->ResetSpeed();
  EXPECT_FLOAT_EQ(move->MovementSpeed, 4);
}

TEST_F(MovementTest, ForbiddenMovementFreezingDeathAndPausingKeepTheCharacterStill) {
  // Pairs a way of stopping the hero with its way back. The rows share one hero, so undo must
  // leave it able to walk before the next row starts.
  struct Case {
    const char* name;
    std::function<void()> stop;
    std::function<void()> undo;
  };
  auto* pause = hero->FindAbility<PauseAbility>();
  const Case cases[] = {
      {"forbidden", [&] { move->MovementForbidden = true; }, [&] { move->MovementForbidden = false; }},
      {"not permitted", [&] { move->PermitAbility(false); }, [&] { move->PermitAbility(true); }},
      {"frozen", [&] { hero->Freeze(); }, [&] { hero->UnFreeze(); }},
      {"paused", [&] { pause->PauseCharacter(); }, [&] { pause->UnPauseCharacter(); }},
      {"dead", [&] { hero->CharacterHealth()->Kill(); }, [&] { hero->RespawnAt(Position(), math::Identity); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gets the hero moving first, so that stop has to halt a body in motion and not merely hold a
    // standing one.
    move->SetMovement(Vec3(1, 0, 0));
    StepSeconds(0.2f);
    c.stop();
    // Walked sets the input again after the stop, so a cleared input cannot explain the stillness.
    // Unhindered, half a second at speed 4 covers 2 units, which is why at least 1.5 is expected
    // after undo.
    EXPECT_LT(Walked(Vec3(1, 0, 0), 0.5f), 0.05f);
    c.undo();
    EXPECT_GT(Walked(Vec3(1, 0, 0), 0.5f), 1.5f);
  }
}

TEST_F(MovementTest, TheModelFacesTheWayItWalksOrAForcedDirectionAndTheBodyDoesNotTurn) {
  Walked(Vec3(-1, 0, 0), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(-1, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(hero->GetTransform().Forward(), Vec3(0, 0, 1)), 0, 1e-4);
  // Standing still keeps the last direction.
  Walked(Vec3(0), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(-1, 0, 0)), 0, 1e-4);

  // Forced rotation without a direction holds the facing (a busy pose).
  facing->ForcedRotation = true;
  Walked(Vec3(0, 0, 1), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(-1, 0, 0)), 0, 1e-4);
  // The height is dropped: (0, 5, -3) flattens to (0, 0, -3) and normalises to the expected (0, 0,
  // -1), whichever way the hero walks.
  facing->ForcedRotationDirection = Vec3(0, 5, -3);
  Walked(Vec3(1, 0, 0), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(0, 0, -1)), 0, 1e-4);
  facing->ForcedRotation = false;
  // With both sources of rotation off, a walk along +z must leave the model where the forced
  // direction put it.
  facing->RotateToMovement = false;
  Walked(Vec3(0, 0, 1), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(0, 0, -1)), 0, 1e-4);
}

TEST_F(MovementTest, WithATargetTheModelFacesTheWeaponWhileWalkingAway) {
  Build(R"({"template": "samples/TrainingTarget", "position": [5, 0, 0]})");
  // Gives the weapon time to pick up the target before the facing is asked about it.
  StepSeconds(0.2f);
  ASSERT_TRUE(facing->WeaponHasTarget());
  Walked(Vec3(0, 0, -1), 0.3f);
  // The hero has walked about 4 x 0.3 = 1.2 units from the origin, so the direction is taken from
  // where it stands now. Height is left out, as the model only turns on the ground plane.
  Vec3 toTarget = glm::normalize(Vec3(5, 0, 0) - Vec3(Position().x, 0, Position().z));
  EXPECT_NEAR(glm::distance(facing->WeaponDirection(), toTarget), 0, 0.05f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), toTarget), 0, 0.05f);
  // The same walk now turns the model to its movement, which shows that the weapon had taken
  // precedence over it before.
  facing->RotateToWeapon = false;
  Walked(Vec3(0, 0, -1), 0.2f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(0, 0, -1)), 0, 1e-4);
}

TEST_F(MovementTest, ATurnAtLimitedSpeedTakesItsTime) {
  // In degrees per second: 0.5 s turns the model by 90, with 4 degrees allowed either way. The
  // further 0.6 s is more than the other half needs, so the model must also stop at the walking
  // direction and not turn past it.
  facing->RotationSpeed = 180;
  Walked(Vec3(0, 0, -1), 0.5f); // half of the 180 degree turn
  EXPECT_NEAR(math::Angle(facing->ModelDirection(), Vec3(0, 0, 1)), 90, 4);
  Walked(Vec3(0, 0, -1), 0.6f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(0, 0, -1)), 0, 1e-3);
}

TEST_F(MovementTest, RespawningPutsTheControllerAtThePlaceFacingTheGivenRotationWithItsPartsBackOn) {
  Walked(Vec3(1, 0, 0), 0.5f);
  // What a ragdoll death switches off.
  hero->Controller()->SetEnabled(false);
  hero->Animator()->SetEnabled(false);
  // Nothing else here switches the two components back on, so the checks below rest on RespawnAt
  // doing it.
  hero->RespawnAt(Vec3(10, 0, -4), math::LookRotation(Vec3(0, 0, -1)));
  EXPECT_NEAR(glm::distance(Position(), Vec3(10, 0, -4)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(hero->Controller()->Direction(), Vec3(0, 0, -1)), 0, 1e-4);
  // The input of the earlier walk must be cleared too. If it were kept, the hero would walk about
  // 4 x 0.3 = 1.2 units during the steps below, against a limit of 0.05.
  EXPECT_NEAR(glm::length(move->Movement()), 0, 1e-6);
  EXPECT_TRUE(hero->Controller()->IsActiveAndEnabled());
  EXPECT_TRUE(hero->Animator()->IsActiveAndEnabled());
  StepSeconds(0.3f);
  EXPECT_NEAR(glm::distance(Position(), Vec3(10, 0, -4)), 0, 0.05f);
  EXPECT_NEAR(glm::distance(facing->ModelDirection(), Vec3(0, 0, -1)), 0, 1e-4);
}

TEST_F(MovementTest, ACharacterWithoutAControllerSaysSoOnceAndDoesNothing) {
  SceneObject* o = Build(R"({"name": "Statue", "components": [{"type": "Character"}, {"type": "MoveAbility"}]})");
  o->Get<MoveAbility>()->SetMovement(Vec3(1, 0, 0));
  StepSeconds(0.5f);
  // Half a second spans many frames, so a count of 1 shows that the message is not repeated in
  // each of them.
  EXPECT_EQ(log->Count(LogLevel::Error, "'Statue' (MoveAbility): the character has no MotionController"), 1);
  EXPECT_NEAR(glm::length(o->GetTransform().Position()), 0, 1e-6);
}
