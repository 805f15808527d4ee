/*
 * Tests the ability that equips a character with a weapon and passes the shoot input on to it. The
 * fixture builds a hero with health, a pause ability and a pistol, and keeps pointers to the
 * character and the handler. The tests swap weapons, forbid the ability and interrupt firing, then
 * read the state of the current weapon, often without stepping a frame, to show that the effect is
 * immediate.
 */
#include "framework/weapons/WeaponHandler.h"

#include "framework/character/Character.h"
#include "framework/character/PauseAbility.h"
#include "framework/health/Health.h"
#include "framework/weapons/Projectile.h"
#include "framework/weapons/ProjectileWeapon.h"
#include "framework/weapons/TouchDamage.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class WeaponHandlerTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject* o = Build(R"({"name": "Hero", "components": [
        {"type": "Character", "Model": "./Model"},
        {"type": "Health", "SwitchOffOnDeath": false},
        {"type": "PauseAbility"},
        {"type": "WeaponHandler", "InitialWeapon": "samples/SamplePistol", "InitialWeaponID": "Pistol_Eagle"}],
      "children": [{"name": "Model"}]})");
    hero = o->Get<Character>();
    handler = o->Get<WeaponHandler>();
    StepFrames(1);
  }
  Character* hero = nullptr;
  WeaponHandler* handler = nullptr;
};
} // namespace

TEST_F(WeaponHandlerTest, TheInitialWeaponIsHeldOnTheModelUnderItsIdAndOwnedByTheCharacter) {
  Weapon* w = handler->CurrentWeapon();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->WeaponID, "Pistol_Eagle");
  EXPECT_EQ(w->Owner(), hero);
  EXPECT_EQ(w->Handler(), handler);
  EXPECT_EQ(w->Object().Parent(), hero->Model.Get());

  handler->SetShootInput(true);
  StepFrames(2);
  auto* gun = dynamic_cast<ProjectileWeapon*>(w);
  ASSERT_NE(gun, nullptr);
  auto shots = gun->Pool().Root()->GetAllInChildren<Projectile>(false);
  ASSERT_EQ(shots.size(), 1u);
  // The owner has to reach the shot's damage, since that is how a kill is credited to the
  // character and not to the gun.
  EXPECT_EQ(shots[0]->Damage()->Owner(), &hero->Object());
  handler->SetShootInput(false);
  StepFrames(1);
  EXPECT_FALSE(w->TriggerHeld());
}

TEST_F(WeaponHandlerTest, ChangingWeaponsReplacesTheOldOneAndABadTemplateLeavesTheHandlerEmpty) {
  Ref<Weapon> pistol(handler->CurrentWeapon());
  handler->ChangeWeapon("samples/SampleClub", "Club");
  StepFrames(1);
  // A Ref turns false once its object is destroyed, so it can be asked about the old weapon where
  // a plain pointer could not.
  EXPECT_FALSE(pistol);
  ASSERT_NE(handler->CurrentWeapon(), nullptr);
  EXPECT_EQ(handler->CurrentWeapon()->WeaponID, "Club");

  // This template exists but holds a projectile. The club is already given up by then, so the
  // handler ends with no weapon instead of keeping the old one.
  handler->ChangeWeapon("samples/Bullet", "NotAWeapon");
  EXPECT_EQ(handler->CurrentWeapon(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "weapon template 'samples/Bullet' has no weapon"), 1);
  handler->ChangeWeapon("", "");
  EXPECT_EQ(handler->CurrentWeapon(), nullptr);
}

TEST_F(WeaponHandlerTest, AForbiddenHandlerDoesNotStartButStillStops) {
  Weapon* w = handler->CurrentWeapon();
  handler->PermitAbility(false);
  handler->ShootStart();
  EXPECT_EQ(w->State(), WeaponState::Idle);
  handler->PermitAbility(true);
  handler->ShootStart();
  EXPECT_EQ(w->State(), WeaponState::Start);
  handler->PermitAbility(false);
  // Stopping has to work even when the ability is forbidden, or a weapon that was firing at that
  // moment could not be stopped.
  handler->ShootStop();
  EXPECT_EQ(w->State(), WeaponState::Idle);
}

TEST_F(WeaponHandlerTest, DeathFreezingAndPausingStopTheWeaponAtOnce) {
  Weapon* w = handler->CurrentWeapon();
  // Fires one shot, interrupts it and checks for Idle with no frame in between, so a stop that
  // waited for the next update would fail.
  auto fireAndCheckStoppedBy = [&](auto stop) {
    handler->ShootStart();
    StepFrames(1);
    ASSERT_EQ(w->State(), WeaponState::DelayBetweenUses);
    stop();
    EXPECT_EQ(w->State(), WeaponState::Idle);
  };
  fireAndCheckStoppedBy([&] { hero->Freeze(); });
  hero->UnFreeze();
  // Lets the pistol's fire interval run out. Otherwise the next ShootStart would not reach
  // DelayBetweenUses within its single frame.
  StepSeconds(0.5f);
  fireAndCheckStoppedBy([&] { hero->FindAbility<PauseAbility>()->PauseCharacter(); });
  hero->FindAbility<PauseAbility>()->UnPauseCharacter();
  StepSeconds(0.5f);
  // Comes last because nothing here brings the hero back to life.
  fireAndCheckStoppedBy([&] { hero->CharacterHealth()->Kill(); });
}
