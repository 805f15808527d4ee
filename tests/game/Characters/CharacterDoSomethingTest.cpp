/*
 * Checks the busy state of a character and the hiding of its UI. Starting a busy action stops
 * movement, locks the facing, switches off the weapon handler and informs the animator; stopping
 * gives all of this back. The tests use a small hero built from JSON, except the last, which loads
 * the player template to include its weapon reach ring. Some effects are checked right after the
 * call, others only after frames have run.
 */
#include "game/Characters/CharacterDoSomething.h"

#include "../GameTest.h"
#include "engine/anim/AnimatorParams.h"
#include "engine/physics/MotionController.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/HealthBar.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Characters/ShowHideCharacterUi.h"
#include "game/Weapons/RadiusUI.h"
#include "game/Weapons/WeaponRadiusUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class CharacterDoSomethingTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // Gravity is off, so the hero needs no floor and changes position only by walking. The "./"
    // paths name its own children, which ShowHideCharacterUi is to switch.
    obj = Build(R"({"name": "Hero", "tag": "Player", "components": [
      {"type": "Character", "Model": "./Model"},
      {"type": "MotionController", "useGravity": false},
      {"type": "MoveAbility"}, {"type": "FacingAbility"}, {"type": "WeaponHandler"},
      {"type": "CharacterDoSomething"}, {"type": "Health"}, {"type": "HealthBar"},
      {"type": "ShowHideCharacterUi", "_uiGameObjects": ["./Reach", "./Name"]}],
      "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}, {"name": "Reach"}, {"name": "Name"}]})");
    // The new object lives through one frame before a test drives it.
    StepFrames(1);
    busy = obj->Get<CharacterDoSomething>();
    move = obj->Get<MoveAbility>();
    facing = obj->Get<FacingAbility>();
    handler = obj->Get<WeaponHandler>();
    animator = obj->FindChild("Model")->Get<AnimatorParams>();
  }
  SceneObject* obj = nullptr;
  CharacterDoSomething* busy = nullptr;
  MoveAbility* move = nullptr;
  FacingAbility* facing = nullptr;
  WeaponHandler* handler = nullptr;
  AnimatorParams* animator = nullptr;
};
} // namespace

TEST_F(CharacterDoSomethingTest, BusyBlocksWalkingTurningAndWeaponsAndTellsTheAnimator) {
  // Gives the hero a movement to lose; without it the zero expected below would hold anyway.
  move->SetMovement(Vec3(1, 0, 0));
  busy->StartDoSomething(CharacterDoSomething::StandingUp);
  // No frame has run yet, so the id must be written by the call itself. StandingUp is expected as
  // 2 and WaitingForRefillOffer as 1.
  EXPECT_EQ(animator->GetInt("DoingSomethingActionId"), 2) << "written at once";
  EXPECT_EQ(move->Movement(), Vec3(0));
  EXPECT_TRUE(move->MovementForbidden);
  EXPECT_TRUE(facing->ForcedRotation);
  EXPECT_FALSE(facing->RotateToMovement);
  EXPECT_FALSE(facing->RotateToWeapon);
  EXPECT_FALSE(handler->AbilityPermitted);

  const Vec3 before = obj->GetTransform().Position();
  // Being busy must also reject new input, not just clear the old.
  move->SetMovement(Vec3(1, 0, 0));
  StepFrames(10);
  EXPECT_NEAR(glm::distance(obj->GetTransform().Position(), before), 0, 1e-4) << "input ignored while busy";
  EXPECT_TRUE(animator->GetBool("DoingSomething"));

  busy->StopDoSomething();
  // The flags are checked before any frame runs, so StopDoSomething has to restore them directly.
  EXPECT_FALSE(busy->DoingSomething());
  EXPECT_FALSE(move->MovementForbidden);
  EXPECT_FALSE(facing->ForcedRotation);
  EXPECT_TRUE(facing->RotateToMovement);
  EXPECT_TRUE(facing->RotateToWeapon);
  EXPECT_TRUE(handler->AbilityPermitted);
  // The input has to be given again, as the earlier ones were cleared or ignored.
  move->SetMovement(Vec3(1, 0, 0));
  StepFrames(10);
  EXPECT_GT(obj->GetTransform().Position().x, before.x + 0.1f);
  EXPECT_FALSE(animator->GetBool("DoingSomething"));
}

TEST_F(CharacterDoSomethingTest, BusyHoldsTheFacingItHas) {
  // Turned away from the default +Z, so that holding the facing differs from resetting it.
  obj->FindChild("Model")->GetTransform().SetForward(Vec3(1, 0, 0));
  busy->StartDoSomething(CharacterDoSomething::WaitingForRefillOffer);
  EXPECT_EQ(animator->GetInt("DoingSomethingActionId"), 1);
  StepFrames(10);
  // The product of two unit vectors is the cosine of their angle, so 0.999 allows less than 3
  // degrees of drift.
  EXPECT_GT(glm::dot(facing->ModelDirection(), Vec3(1, 0, 0)), 0.999f);
}

TEST_F(CharacterDoSomethingTest, CharacterUiHidesAndShowsTheBarAndTheListedObjects) {
  auto* ui = obj->Get<ShowHideCharacterUi>();
  auto* bar = obj->Get<HealthBar>();
  ui->HideUi();
  // No frame is stepped in this test: hiding and showing must work within the calls.
  EXPECT_FALSE(bar->Shown());
  EXPECT_FALSE(obj->FindChild("Reach")->ActiveSelf());
  EXPECT_FALSE(obj->FindChild("Name")->ActiveSelf());
  ui->ShowUi();
  EXPECT_TRUE(bar->Shown());
  EXPECT_TRUE(bar->Visible());
  EXPECT_TRUE(obj->FindChild("Reach")->ActiveSelf());
  EXPECT_TRUE(obj->FindChild("Name")->ActiveSelf());
}

TEST_F(CharacterDoSomethingTest, ThePlayersCharacterUiTakesTheWeaponReachRingAlong) {
  SceneObject* player = Build(R"({"template": "player/Player", "name": "Survivor"})");
  ASSERT_NE(player, nullptr);
  StepFrames(1);
  auto* reach = player->Get<WeaponRadiusUI>();
  // The reach component is tested first, so that Marker is not called on null.
  ASSERT_TRUE(reach && reach->Marker());
  // This reference is used again after hiding and showing, so the marker must be switched off and
  // on, not destroyed and rebuilt.
  SceneObject& ring = reach->Marker()->Object();
  ASSERT_TRUE(ring.IsActiveInTree());
  auto* ui = player->Get<ShowHideCharacterUi>();
  ui->HideUi();
  // Gives code that runs every frame the chance to switch the ring on again, which would fail the
  // check.
  StepFrames(2);
  EXPECT_FALSE(ring.IsActiveInTree()) << "the always-visible ring must not outlive the hidden UI";
  ui->ShowUi();
  // The ring may take a frame to come back.
  StepFrames(1);
  EXPECT_TRUE(ring.IsActiveInTree());
}
