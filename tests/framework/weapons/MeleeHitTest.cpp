/*
 * Swings a club held by a character through real physics steps and checks who loses health. One
 * target stands in front and one behind, so the test covers reach, damage per swing and credit for
 * the hit together.
 */
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/MeleeWeapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class MeleeHitTest : public TestWorld {};
} // namespace

TEST_F(MeleeHitTest, ASwingHitsWhatIsInItsAreaOnceAndTheNextSwingHitsAgain) {
  SceneObject* o = Build(R"({"name": "Hero", "layer": "Player", "components": [
      {"type": "Character"}, {"type": "MotionController", "useGravity": false}, {"type": "Health"},
      {"type": "WeaponHandler", "InitialWeapon": "samples/SampleClub", "InitialWeaponID": "Club"}]})");
  Health& inReach = *Build(R"({"template": "samples/TrainingTarget", "position": [0, 0, 1.2]})")->Get<Health>();
  Health& behind = *Build(R"({"template": "samples/TrainingTarget", "position": [0, 0, -1.5]})")->Get<Health>();
  StepFrames(1);
  auto* handler = o->Get<WeaponHandler>();
  auto* club = dynamic_cast<MeleeWeapon*>(handler->CurrentWeapon());
  ASSERT_NE(club, nullptr);

  handler->ShootStart();
  StepSeconds(0.5f); // the area was on from 0.1 s to 0.35 s: many physics steps
  handler->ShootStop();
  // One hit takes 30 to 15, although the area overlapped the target for many steps.
  EXPECT_FLOAT_EQ(inReach.CurrentHealth(), 15);
  EXPECT_FLOAT_EQ(behind.CurrentHealth(), 30);
  EXPECT_EQ(inReach.LastInstigator(), o);
  EXPECT_FLOAT_EQ(o->Get<Health>()->CurrentHealth(), o->Get<Health>()->MaximumHealth);

  // With the 0.5 s above this passes the 0.8 s between swings, so the next press can swing at once
  // and take the remaining 15.
  StepSeconds(0.5f);
  handler->ShootStart();
  StepSeconds(0.5f);
  EXPECT_TRUE(inReach.Dead());
}
