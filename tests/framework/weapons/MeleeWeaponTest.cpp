/*
 * Follows the club's damage area through time without anything to hit. The weapon is driven
 * directly by its trigger, with no character, and the tests step the clock and ask whether the
 * area is on.
 */
#include "framework/weapons/MeleeWeapon.h"

#include "framework/weapons/TouchDamage.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class MeleeWeaponTest : public TestWorld {
protected:
  MeleeWeapon& Make() {
    SceneObject* o = Build(R"({"template": "samples/SampleClub"})");
    StepFrames(1);
    return *o->Get<MeleeWeapon>();
  }
};
} // namespace

TEST_F(MeleeWeaponTest, TheDamageAreaIsOnOnlyForItsTimeAfterEachSwing) {
  MeleeWeapon& club = Make(); // 0.1 s delay, 0.25 s on, 0.8 s between swings
  EXPECT_FALSE(club.AreaActive());
  club.WeaponInputStart();
  StepFrames(1);
  EXPECT_EQ(club.State(), WeaponState::DelayBetweenUses);
  // Time since the press at the checks below is about 0.07, 0.17, 0.32 and 0.42 s, against an area
  // that is on from 0.1 to 0.35 s.
  StepSeconds(0.05f);
  EXPECT_FALSE(club.AreaActive());
  StepSeconds(0.1f);
  EXPECT_TRUE(club.AreaActive());
  StepSeconds(0.15f);
  EXPECT_TRUE(club.AreaActive());
  StepSeconds(0.1f);
  EXPECT_FALSE(club.AreaActive());
  // The next swing of the held trigger switches it on again.
  StepSeconds(0.5f);
  // At about 0.92 s: the second swing began at 0.8 s and its area came on at 0.9 s.
  EXPECT_TRUE(club.AreaActive());
}

TEST_F(MeleeWeaponTest, PuttingTheWeaponAwayMidSwingLeavesTheAreaOff) {
  MeleeWeapon& club = Make();
  club.WeaponInputStart();
  StepSeconds(0.2f);
  ASSERT_TRUE(club.AreaActive());
  // Switching off must end both the swing and the held trigger, or the area would return after
  // reactivation.
  club.Object().SetActive(false);
  club.Object().SetActive(true);
  StepSeconds(0.5f);
  EXPECT_FALSE(club.AreaActive());
  EXPECT_EQ(club.State(), WeaponState::Idle);
}

TEST_F(MeleeWeaponTest, AWrongOrMissingDamageAreaIsOneErrorEachAndTheSwingDoesNothing) {
  SceneObject* wrong =
      Build(R"({"name": "Stick", "components": [{"type": "MeleeWeapon", "DamageArea": "./Nowhere"}]})");
  SceneObject* missing = Build(R"({"name": "Twig", "components": [{"type": "MeleeWeapon"}]})");
  StepFrames(1);
  for (SceneObject* o : {wrong, missing}) o->Get<MeleeWeapon>()->WeaponInputStart();
  StepSeconds(0.5f);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Stick' (MeleeWeapon): field 'DamageArea'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Twig' (MeleeWeapon): field 'DamageArea'"), 1);
  EXPECT_FALSE(wrong->Get<MeleeWeapon>()->AreaActive());
}
