/*
 * Runs the survivor with a real weapon, a target and stepped time, and checks how its abilities
 * influence each other. The weapon's aim decides the facing, the facing gives the strafe
 * parameters in the animator, and game events pause or heal the character. Targets are mostly
 * placed first and given 0.3 seconds to be picked up, because the aim and the parameters change
 * only as frames run.
 */
#include "../Weapons/SurvivorFixture.h"
#include "engine/anim/AnimatorParams.h"
#include "engine/physics/MotionController.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/Health.h"
#include "framework/weapons/WeaponStateEvent.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/CharacterDoSomething.h"
#include "game/Characters/CharacterStrafe.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"

#include <cmath>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The survivor with the pistol (reach 7) and a target straight ahead, walking slowly so that
// it stays in reach and the model keeps facing the target.
class CharacterAbilitiesTest : public SurvivorTest {
protected:
  // The base fixture must create the player before a weapon can be held and the ability looked up.
  void SetUp() override {
    SurvivorTest::SetUp();
    Hold("Pistol_Eagle");
    move = character->FindAbility<MoveAbility>();
    move->MovementSpeed = 0.5f;
    animator = character->Animator();
  }
  // The input is set once and then frames run, so the parameters have time to reach their new
  // values.
  void Walk(const Vec3& input, int frames = 6) {
    move->SetMovement(input);
    StepFrames(frames);
  }
  float Param(const char* name) const { return animator->GetFloat(name); }
  MotionController& Controller() const { return *character->Controller(); }

  MoveAbility* move = nullptr;
  AnimatorParams* animator = nullptr;
};
} // namespace

TEST_F(CharacterAbilitiesTest, StrafeParametersTellTheWalkRelativeToTheFacing) {
  // The survivor fires by itself, so a target that could die might vanish before the walks are
  // over.
  Target(Vec3(0, 0, 6)).Invulnerable = true;
  StepSeconds(0.3f);
  ASSERT_TRUE(handler->LastHasTarget());
  // Pins the relative order of the three parameters in the animator.
  EXPECT_LT(animator->Find("StrafeDirX"), animator->Find("StrafeDirZ"));
  EXPECT_LT(animator->Find("StrafeDirZ"), animator->Find("StrafeAngle"));

  struct Case {
    const char* name;
    Vec3 input;
    float angle, dirX, dirZ;
  };
  // The model faces +Z. Walking along +X is 90 degrees to it, with direction (1, 0); walking along
  // -Z is 180 degrees, with (0, -1). Standing still gives (0, 0), not the (0, 1) that an angle of
  // 0 would mean while walking.
  const Case cases[] = {
      {"right", {1, 0, 0}, 90, 1, 0},
      {"back", {0, 0, -1}, 180, 0, -1},
      {"still", {0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk(c.input);
    // Straight back is 180 or -180 alike.
    EXPECT_NEAR(std::abs(Param("StrafeAngle")), c.angle, 1.5);
    EXPECT_NEAR(Param("StrafeDirX"), c.dirX, 0.03);
    EXPECT_NEAR(Param("StrafeDirZ"), c.dirZ, 0.03);
  }
  // The table compares absolute angles, so the sign is checked here on its own.
  Walk({1, 0, 0});
  EXPECT_GT(Param("StrafeAngle"), 0) << "the model's right is the positive side";
}

TEST_F(CharacterAbilitiesTest, WithoutAnAimingWeaponTheStrafeParametersKeepTheirLastValues) {
  Target(Vec3(0, 0, 6)).Invulnerable = true;
  StepSeconds(0.3f);
  Walk({1, 0, 0});
  ASSERT_NEAR(Param("StrafeAngle"), 90, 1.5);
  handler->ChangeWeapon("", "");
  // If the parameters were still updated, this walk would turn the angle to 180 and StrafeDirX to
  // 0.
  Walk({0, 0, -1});
  EXPECT_NEAR(Param("StrafeAngle"), 90, 1.5);
  EXPECT_NEAR(Param("StrafeDirX"), 1, 0.03);
}

TEST_F(CharacterAbilitiesTest, StandingStillWithATargetTurnsTheControllerToTheWeapon) {
  const Vec3 ahead = Controller().Direction();
  StepSeconds(0.3f);
  EXPECT_NEAR(glm::distance(Controller().Direction(), ahead), 0, 1e-5) << "no target: left alone";

  Target(Vec3(4, 0, 4)).Invulnerable = true;
  StepSeconds(0.3f);
  ASSERT_TRUE(handler->LastHasTarget());
  // The player's height is multiplied away, so the expected direction stays level.
  const Vec3 toTarget = glm::normalize(Vec3(4, 0, 4) - player->GetTransform().Position() * Vec3(1, 0, 1));
  EXPECT_NEAR(glm::distance(Controller().Direction(), toTarget), 0, 1e-3);

  // The walk leads away from the target's side, so the two possible directions cannot be confused.
  Walk({-1, 0, 0});
  EXPECT_NEAR(glm::distance(Controller().Direction(), Vec3(-1, 0, 0)), 0, 1e-5) << "moving: the walk decides";
}

TEST_F(CharacterAbilitiesTest, PauseAndUnPauseEventsPauseTheCharacter) {
  GameEvent::Trigger("Pause");
  EXPECT_TRUE(character->Paused());
  // An event that is neither of the pair must leave the pause as it is.
  GameEvent::Trigger("Refill");
  EXPECT_TRUE(character->Paused());
  GameEvent::Trigger("UnPause");
  EXPECT_FALSE(character->Paused());
}

TEST_F(CharacterAbilitiesTest, RefillRestoresFullHealthAndOtherEventsDoNot) {
  Health& health = *player->Get<Health>();
  health.SetHealth(1);
  // Sent while health is 1, so any healing by an unrelated event would show.
  GameEvent::Trigger("Save");
  EXPECT_FLOAT_EQ(health.CurrentHealth(), 1);
  GameEvent::Trigger("Refill");
  EXPECT_FLOAT_EQ(health.CurrentHealth(), health.MaximumHealth);
}

namespace {
// Counts Use events on the bus for as long as it lives. It does not look at which weapon sent
// them.
struct UseCount : EventListener<WeaponStateEvent> {
  UseCount() { EventBus<WeaponStateEvent>::Add(this); }
  ~UseCount() override { EventBus<WeaponStateEvent>::Remove(this); }
  void OnEvent(const WeaponStateEvent& e) override { uses += e.state == WeaponState::Use; }
  int uses = 0;
};
} // namespace

TEST_F(CharacterAbilitiesTest, TheBusyPoseHoldsTheAutomaticFireAndItResumesAfterwards) {
  auto* busy = player->Get<CharacterDoSomething>();
  ASSERT_NE(busy, nullptr);
  Target(Vec3(0, 0, 4)).Invulnerable = true;
  UseCount count;
  StepSeconds(1);
  // Shows that the weapon does fire here; otherwise the zero below would prove nothing.
  ASSERT_GT(count.uses, 0);

  busy->StartDoSomething(CharacterDoSomething::WaitingForRefillOffer);
  StepSeconds(0.5f); // a shot under way may still end its cycle
  count.uses = 0;
  // One second was enough for a shot before, so 1.5 seconds without any means that fire is held
  // back.
  StepSeconds(1.5f);
  EXPECT_EQ(count.uses, 0);

  busy->StopDoSomething();
  StepSeconds(1);
  EXPECT_GT(count.uses, 0);
}

TEST_F(CharacterAbilitiesTest, FallingStraightDownIsNoStrafe) {
  // A character of its own, because the fall needs gravity and no ground. It has no MoveAbility,
  // so its only motion is downward.
  SceneObject* faller = Build(R"({"name": "Faller", "position": [20, 5, 0], "components": [
      {"type": "Character", "Model": "./Model"},
      {"type": "MotionController", "useGravity": true},
      {"type": "FacingAbility"},
      {"type": "CharacterHandleWeaponAuto", "InitialWeapon": "samples/SamplePistol", "InitialWeaponID": "Pistol"},
      {"type": "CharacterStrafe"}],
    "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}]})");
  StepSeconds(0.3f);
  Character& c = *faller->Get<Character>();
  // Makes sure there is a real velocity that could be mistaken for a walk. Only its horizontal
  // part may count, and that is zero.
  ASSERT_LT(c.Controller()->Velocity().y, -1) << "nothing below: it falls";
  EXPECT_FLOAT_EQ(c.Animator()->GetFloat("StrafeAngle"), 0);
  EXPECT_FLOAT_EQ(c.Animator()->GetFloat("StrafeDirX"), 0);
  EXPECT_FLOAT_EQ(c.Animator()->GetFloat("StrafeDirZ"), 0);
}
