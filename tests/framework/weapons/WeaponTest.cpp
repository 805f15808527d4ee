/*
 * Drives a bare weapon through its trigger and checks its state machine: delays, fire rate,
 * ammunition, reloading and bad settings. Make builds the weapon from JSON fields, with an ammo
 * store if asked, and points a listener at it that records each state change with its game time.
 * Tests press or release the trigger, step the clock, then compare the recorded sequence, counts
 * and times. Short presses and waits are chosen to fall between the weapon's own delays.
 */
#include "framework/weapons/Weapon.h"

#include "engine/core/EventBus.h"
#include "framework/weapons/AmmoStore.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// Adds itself to the event bus when made and has to remove itself when destroyed, or the bus would
// keep a dangling pointer.
struct StateLog : EventListener<WeaponStateEvent> {
  struct Entry {
    WeaponState state;
    double time;
  };
  Weapon* only = nullptr;
  std::vector<Entry> entries;
  StateLog() { EventBus<WeaponStateEvent>::Add(this); }
  ~StateLog() override { EventBus<WeaponStateEvent>::Remove(this); }
  void OnEvent(const WeaponStateEvent& e) override {
    // With no weapon set, events from every weapon are recorded.
    if (!only || e.weapon == only) entries.push_back({e.state, Time::GameTime()});
  }
  std::vector<WeaponState> States() const {
    std::vector<WeaponState> s;
    for (auto& e : entries) s.push_back(e.state);
    return s;
  }
  int Count(WeaponState s) const {
    int n = 0;
    for (auto& e : entries) n += e.state == s;
    return n;
  }
  // nth counts from 0 and goes down only on entries with the wanted state, because && skips the
  // decrement for the others. With nth = 1 the first match lowers it to 0 and the second is
  // returned. Gives -1 if there are too few.
  double FirstTime(WeaponState s, int nth = 0) const {
    for (auto& e : entries)
      if (e.state == s && nth-- == 0) return e.time;
    return -1;
  }
};

class WeaponTest : public TestWorld {
protected:
  // A non-empty ammo text adds a store next to the weapon. The log is aimed at the new weapon and
  // emptied on each call, so a test that makes two weapons counts the second from zero.
  Weapon& Make(const std::string& weaponFields, const std::string& ammo = "") {
    std::string comps =
        R"({"type": "Weapon", "WeaponID": "Test")" + (weaponFields.empty() ? std::string() : ", " + weaponFields) + "}";
    if (!ammo.empty()) comps += R"(, {"type": "AmmoStore", "AmmoID": "Bullets", )" + ammo + "}";
    SceneObject* o = Build(R"({"name": "Gun", "components": [)" + comps + "]}");
    Weapon& w = *o->Get<Weapon>();
    log_.only = &w;
    log_.entries.clear();
    StepFrames(1); // started, the store loaded
    return w;
  }
  StateLog log_;
};
using S = WeaponState;
} // namespace

TEST_F(WeaponTest, OneUseRunsTheStateSequenceWithItsDelays) {
  Weapon& w = Make(R"("DelayBeforeUse": 0.2, "TimeBetweenUses": 0.5)");
  double t0 = Time::GameTime();
  w.WeaponInputStart();
  // Just past the 0.2 s delay, so the use has happened before the trigger is released.
  StepSeconds(0.25f);
  w.WeaponInputStop();
  StepSeconds(1.0f);
  EXPECT_EQ(log_.States(),
            (std::vector<S>{S::Start, S::DelayBeforeUse, S::Use, S::DelayBetweenUses, S::Stop, S::Idle}));
  // States change only on frame updates, so a delay may run up to one frame of 1/60 s late.
  EXPECT_NEAR(log_.FirstTime(S::Use) - t0, 0.2, 1.0 / 60 + 1e-4);
  EXPECT_NEAR(log_.FirstTime(S::Stop) - log_.FirstTime(S::Use), 0.5, 1.0 / 60 + 1e-4);
  EXPECT_EQ(w.State(), S::Idle);
}

TEST_F(WeaponTest, HeldTriggerUsesAgainAtTheFireRateAndSemiAutoUsesOncePerPress) {
  Weapon& automatic = Make(R"("TimeBetweenUses": 0.25)");
  automatic.WeaponInputStart();
  // Half a frame short of a second, so the use due at 1.0 s is not counted.
  StepSeconds(1.0f - 1.0f / 120);
  EXPECT_EQ(log_.Count(S::Use), 4); // at 0, 0.25, 0.5, 0.75
  automatic.WeaponInputStop();

  Weapon& semi = Make(R"("TimeBetweenUses": 0.25, "TriggerMode": "SemiAuto")");
  semi.WeaponInputStart();
  // The trigger stays down for four intervals, yet a semi-automatic weapon needs a new press for
  // each use.
  StepSeconds(1.0f);
  EXPECT_EQ(log_.Count(S::Use), 1);
  EXPECT_EQ(semi.State(), S::Idle);
}

TEST_F(WeaponTest, ReleasingBeforeTheDelayCancelsTheUse) {
  Weapon& w = Make(R"("DelayBeforeUse": 0.3)");
  w.WeaponInputStart();
  StepSeconds(0.1f);
  w.WeaponInputStop();
  StepSeconds(0.5f);
  EXPECT_EQ(log_.Count(S::Use), 0);
  EXPECT_EQ(w.State(), S::Idle);
}

TEST_F(WeaponTest, AForcedStopAndARestartDoNotBeatTheFireRate) {
  Weapon& w = Make(R"("TimeBetweenUses": 0.5)");
  w.WeaponInputStart();
  StepFrames(1);
  // The state goes back to Idle at once, but the 0.5 s since the last use must still be respected,
  // or quick stopping and pressing would fire faster than allowed.
  w.ForceStop();
  EXPECT_EQ(w.State(), S::Idle);
  w.WeaponInputStart();
  // About 0.42 s after the first use, still inside the interval. The next step brings it to about
  // 0.57 s, where the second use has happened.
  StepSeconds(0.4f);
  EXPECT_EQ(log_.Count(S::Use), 1);
  StepSeconds(0.15f);
  EXPECT_EQ(log_.Count(S::Use), 2);
}

TEST_F(WeaponTest, ANonMagazineWeaponWithThreeRoundsUsesThreeTimesThenReportsEmpty) {
  Weapon& w = Make(R"("TimeBetweenUses": 0.1)", R"("AvailableAmmo": 3)");
  AmmoStore& ammo = *w.Ammo();
  w.WeaponInputStart();
  StepSeconds(1.0f);
  EXPECT_EQ(log_.Count(S::Use), 3);
  EXPECT_EQ(ammo.AvailableAmmo, 0);
  EXPECT_FALSE(w.EnoughAmmoToFire());
  // The trigger is still held here. Running out of ammunition ends the cycle by itself.
  EXPECT_EQ(w.State(), S::Idle);
  // Pressing again changes nothing.
  w.WeaponInputStart();
  StepSeconds(0.5f);
  EXPECT_EQ(log_.Count(S::Use), 3);
  EXPECT_EQ(log_.Count(S::ReloadStart), 0);
}

TEST_F(WeaponTest, ADryMagazineReloadsFromTheStoreAndCarriesOn) {
  Weapon& w = Make(R"("TimeBetweenUses": 0.1, "MagazineBased": true, "MagazineSize": 2, "ReloadTime": 1)",
                   R"("AvailableAmmo": 5)");
  AmmoStore& ammo = *w.Ammo();
  EXPECT_EQ(w.CurrentAmmoLoaded, 2); // loaded on start
  // Filling the magazine takes its rounds out of the store: 5 - 2 = 3.
  EXPECT_EQ(ammo.AvailableAmmo, 3);
  w.WeaponInputStart();
  StepSeconds(0.5f);
  // The two rounds go at 0 and 0.1 s, and the reload then starts by itself.
  EXPECT_EQ(log_.Count(S::Use), 2);
  EXPECT_EQ(w.State(), S::Reload);
  StepSeconds(0.5f);
  // One second after the press the reload has not finished, because it began only after the second
  // shot.
  EXPECT_EQ(log_.Count(S::ReloadStop), 0);
  StepSeconds(0.6f);
  EXPECT_EQ(log_.Count(S::ReloadStop), 1);
  EXPECT_GE(log_.FirstTime(S::ReloadStop) - log_.FirstTime(S::Reload), 1.0 - 1e-4);
  // A reload ends the cycle. Pressing again fires the two loaded rounds and reloads the last one,
  // and the press after that fires it.
  w.WeaponInputStart();
  StepSeconds(3.0f);
  w.WeaponInputStart();
  StepSeconds(1.5f);
  // Magazines of 2, 2 and 1 make up all five rounds, so none is lost or gained by reloading.
  EXPECT_EQ(log_.Count(S::Use), 5);
  EXPECT_EQ(ammo.AvailableAmmo, 0);
  EXPECT_EQ(w.CurrentAmmoLoaded, 0);
  EXPECT_FALSE(w.EnoughAmmoToFire());
}

TEST_F(WeaponTest, AMagazineWeaponWithoutAStoreStartsFullAndReloadsFully) {
  Weapon& w = Make(R"("TimeBetweenUses": 0.1, "MagazineBased": true, "MagazineSize": 3, "ReloadTime": 0.2)");
  EXPECT_EQ(w.CurrentAmmoLoaded, 3);
  w.WeaponInputStart();
  StepSeconds(1.0f);
  // The trigger is held for the whole second, but one reload ends the cycle, so no second magazine
  // is emptied. With no store to draw from, the magazine comes back full.
  EXPECT_EQ(log_.Count(S::ReloadStop), 1);
  EXPECT_EQ(w.CurrentAmmoLoaded, 3);
}

TEST_F(WeaponTest, AWeaponThatDestroysItselfWhenEmptyIsGoneAfterItsLastRound) {
  Weapon& w = Make(R"("TimeBetweenUses": 0.1, "AutoDestroyWhenEmpty": true)", R"("AvailableAmmo": 2)");
  // The weapon is destroyed during the test, so w must not be used after the step. The Ref and the
  // log are read instead.
  Ref<SceneObject> obj(&w.Object());
  w.WeaponInputStart();
  StepSeconds(0.5f);
  EXPECT_EQ(log_.Count(S::Use), 2);
  EXPECT_FALSE(obj);
}

TEST_F(WeaponTest, BadValuesAreConfigurationErrorsAndKeepTheDefaults) {
  Weapon& w = Make(R"("TriggerMode": "Burst", "TimeBetweenUses": -1, "ReloadTime": -2, "MagazineSize": 0,
                     "AmmoConsumedPerShot": -3)");
  // Taking the expected values from a fresh Weapon means this test need not change when a default
  // does.
  const Weapon defaults;
  EXPECT_EQ(w.Mode, defaults.Mode);
  EXPECT_FLOAT_EQ(w.TimeBetweenUses, defaults.TimeBetweenUses);
  EXPECT_FLOAT_EQ(w.ReloadTime, defaults.ReloadTime);
  EXPECT_EQ(w.MagazineSize, defaults.MagazineSize);
  EXPECT_EQ(w.AmmoConsumedPerShot, defaults.AmmoConsumedPerShot);
  // Guards the defaults themselves, which the comparisons above would accept even if they were out
  // of range.
  EXPECT_GT(w.TimeBetweenUses, 0);
  EXPECT_GE(w.MagazineSize, 1);
  for (const char* field : {"TriggerMode", "TimeBetweenUses", "ReloadTime", "MagazineSize", "AmmoConsumedPerShot"})
    EXPECT_EQ(log->Count(LogLevel::Error, std::string("field '") + field + "'"), 1) << field;
}
