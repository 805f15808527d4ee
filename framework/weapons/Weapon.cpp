/*
 * Steps a weapon through its use and reload cycle as a state machine driven by game time. Trigger
 * input starts an idle weapon, cancels a cycle that has not fired yet, or clears the held flag;
 * Update does the rest, moving on when a wait is over. ShootRequest checks ammunition, performs
 * the use and starts the gap before the next one, or hands over to OutOfAmmo. The timed states
 * share one deadline, _stateUntil, so entering one replaces the wait of the last.
 */
#include "framework/weapons/Weapon.h"

#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/weapons/AmmoStore.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

REGISTER_COMPONENT(Weapon);

namespace {
constexpr double TimeEpsilon = 1e-6;
} // namespace

const char* WeaponStateName(WeaponState s) {
  switch (s) {
  case WeaponState::Idle:
    return "Idle";
  case WeaponState::Start:
    return "Start";
  case WeaponState::DelayBeforeUse:
    return "DelayBeforeUse";
  case WeaponState::Use:
    return "Use";
  case WeaponState::DelayBetweenUses:
    return "DelayBetweenUses";
  case WeaponState::Stop:
    return "Stop";
  case WeaponState::ReloadStart:
    return "ReloadStart";
  case WeaponState::Reload:
    return "Reload";
  case WeaponState::ReloadStop:
    return "ReloadStop";
  }
  return "?";
}

void Weapon::Configure(const Config& cfg) {
  cfg.Get("WeaponID", WeaponID);
  cfg.OneOf("TriggerMode", Mode, {{"Auto", TriggerMode::Auto}, {"SemiAuto", TriggerMode::SemiAuto}});
  cfg.AtLeast("DelayBeforeUse", DelayBeforeUse, 0.0f);
  cfg.AtLeast("TimeBetweenUses", TimeBetweenUses, 0.0f);
  cfg.Get("MagazineBased", MagazineBased);
  cfg.AtLeast("MagazineSize", MagazineSize, 1);
  cfg.AtLeast("AmmoConsumedPerShot", AmmoConsumedPerShot, 0);
  cfg.Get("AutoReload", AutoReload);
  cfg.AtLeast("ReloadTime", ReloadTime, 0.0f);
  cfg.Get("AutoDestroyWhenEmpty", AutoDestroyWhenEmpty);
  cfg.GetRef("EquipEffect", EquipEffect);
  cfg.GetRef("UseEffect", UseEffect);
}

void Weapon::OnCreate() {
  // Without a store the weapon counts its own rounds, so MagazineSize must already be configured
  // here for the magazine to start full.
  _ammo = Get<AmmoStore>();
  if (!_ammo && MagazineBased) CurrentAmmoLoaded = MagazineSize;
}

void Weapon::OnDisable() {
  // A weapon switched off (or destroyed) mid-cycle must not resume half-way when it comes back.
  if (_state != WeaponState::Idle) ForceStop();
}

void Weapon::SetOwner(Character* owner, WeaponHandler* handler) {
  _owner = owner;
  _handler = handler;
  SceneObject* o = owner ? &owner->Object() : nullptr;
  if (EffectPlayer* e = EquipEffect.Get()) e->Initialization(o);
  if (EffectPlayer* e = UseEffect.Get()) e->Initialization(o);
}

void Weapon::ChangeState(WeaponState s) {
  WeaponState previous = _state;
  // Stored before the event goes out, so a listener that asks State() gets the new state.
  _state = s;
  EventBus<WeaponStateEvent>::Trigger(WeaponStateEvent{this, s, previous});
}

void Weapon::EnterTimed(WeaponState s, float seconds) {
  _stateUntil = Time::GameTime() + seconds;
  ChangeState(s);
}

// The tolerance absorbs rounding in summed frame times: a deadline of 10.25 counts as reached at
// 10.2499995 rather than one frame later.
bool Weapon::TimerDone() const { return Time::GameTime() + TimeEpsilon >= _stateUntil; }

bool Weapon::UseCooldownOver() const { return Time::GameTime() + TimeEpsilon >= _lastUseTime + TimeBetweenUses; }

void Weapon::WeaponInputStart() {
  _triggerHeld = true;
  if (_state == WeaponState::Idle) TurnOn();
}

void Weapon::WeaponInputStop() {
  _triggerHeld = false;
  // In DelayBetweenUses the cleared flag is enough: Update sees it when the gap ends and turns the
  // weapon off then.
  if (_state == WeaponState::Start || _state == WeaponState::DelayBeforeUse) TurnOff();
}

void Weapon::TurnOn() {
  if (_state != WeaponState::Idle || !IsActiveAndEnabled()) return;
  _triggerHeld = true;
  ChangeState(WeaponState::Start);
}

void Weapon::TurnOff() {
  if (_state == WeaponState::Idle) return;
  _triggerHeld = false;
  // Both changes happen in one call, so Stop is announced but no Update ever runs in it.
  ChangeState(WeaponState::Stop);
  ChangeState(WeaponState::Idle);
}

void Weapon::ForceStop() {
  if (_state != WeaponState::Idle) TurnOff();
}

void Weapon::Update() {
  switch (_state) {
  case WeaponState::Start:
    // A cycle started right after a forced stop still keeps the fire rate.
    if (!UseCooldownOver()) break;
    if (DelayBeforeUse > 0)
      EnterTimed(WeaponState::DelayBeforeUse, DelayBeforeUse);
    else
      ShootRequest();
    break;
  case WeaponState::DelayBeforeUse:
    if (TimerDone()) ShootRequest();
    break;
  case WeaponState::DelayBetweenUses:
    if (!TimerDone()) break;
    if (_triggerHeld && Mode == TriggerMode::Auto)
      ShootRequest();
    else
      TurnOff();
    break;
  case WeaponState::ReloadStart:
    EnterTimed(WeaponState::Reload, ReloadTime);
    break;
  case WeaponState::Reload:
    if (TimerDone()) FinishReload();
    break;
  default:
    break;
  }
}

bool Weapon::EnoughAmmoToFire() const {
  if (AmmoStore* a = _ammo.Get(); a && a->IsActiveAndEnabled()) return a->EnoughAmmoToFire();
  if (MagazineBased) return CurrentAmmoLoaded >= AmmoConsumedPerShot;
  return true;
}

void Weapon::ShootRequest() {
  if (!EnoughAmmoToFire()) {
    OutOfAmmo();
    return;
  }
  // Cooldown counts from here and survives TurnOff, which is how the fire rate holds across
  // cycles.
  _lastUseTime = Time::GameTime();
  ChangeState(WeaponState::Use);
  // With a store, the store takes the ammunition when it sees the Use state.
  if (MagazineBased && !(_ammo && _ammo->IsActiveAndEnabled())) CurrentAmmoLoaded -= AmmoConsumedPerShot;
  WeaponUse();
  if (EffectPlayer* e = UseEffect.Get()) e->Play(GetTransform().Position());
  // The use may have ended the cycle (a weapon destroyed when empty).
  if (_state == WeaponState::Use) EnterTimed(WeaponState::DelayBetweenUses, TimeBetweenUses);
}

void Weapon::OutOfAmmo() {
  AmmoStore* a = _ammo.Get();
  bool canLoad = !a || a->CanFillMagazine();
  // The size check keeps a full magazine from reloading when one use costs more than it holds.
  if (MagazineBased && AutoReload && canLoad && CurrentAmmoLoaded < MagazineSize)
    StartReload();
  else
    TurnOff();
}

void Weapon::StartReload() {
  if (!MagazineBased || CurrentAmmoLoaded >= MagazineSize) return;
  // A repeated request must not restart a reload under way, which would push its end back.
  if (_state == WeaponState::ReloadStart || _state == WeaponState::Reload) return;
  ChangeState(WeaponState::ReloadStart);
}

void Weapon::FinishReload() {
  ChangeState(WeaponState::ReloadStop);
  // Leftover rounds count towards the refill: with size 5 and 2 per use, the magazine goes 5, 3,
  // 1, then back to 5.
  if (!(_ammo && _ammo->IsActiveAndEnabled())) CurrentAmmoLoaded = MagazineSize;
  // Idle does not fire by itself, even with the trigger held; the next WeaponInputStart begins a
  // new cycle.
  ChangeState(WeaponState::Idle);
}

void Weapon::StartDestruction() {
  TurnOff();
  // The handler destroys the weapon it holds and clears its own reference; a weapon it does not
  // hold destroys its object directly.
  if (WeaponHandler* h = _handler.Get(); h && h->CurrentWeapon() == this)
    h->ChangeWeapon("", "");
  else
    Destroy(&Object());
}

bool Weapon::PlayEquipEffect() {
  EffectPlayer* e = EquipEffect.Get();
  if (!e) return false;
  e->Play(GetTransform().Position());
  return true;
}

} // namespace framework
