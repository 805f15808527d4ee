#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/weapons/WeaponStateEvent.h"

#include <string>

namespace framework {

class AmmoStore;
class Character;
class EffectPlayer;
class WeaponHandler;

/// Automatic weapons use again while the trigger is held; semi-automatic ones once per press.
enum class TriggerMode { SemiAuto = 0, Auto = 1 };

/// A weapon held by a character's weapon handler. Its use cycle, stepped every frame:
/// Idle -> Start -> (DelayBeforeUse) -> Use -> DelayBetweenUses -> Use ... -> Stop -> Idle,
/// and, for a magazine that runs dry, ReloadStart -> Reload -> ReloadStop -> Idle.
/// Every change is announced with a WeaponStateEvent. Derived weapons override WeaponUse.
class Weapon : public Component {
  SCRAPDAYS_COMPONENT(Weapon)
public:
  /// Name of the weapon (the handler sets it to the item id on equip).
  std::string WeaponID;
  /// Auto: uses again while the trigger is held. JSON "TriggerMode": "Auto" or "SemiAuto".
  TriggerMode Mode = TriggerMode::Auto;
  /// Game seconds from the trigger to the first use of a cycle.
  float DelayBeforeUse = 0;
  /// Game seconds from one use to the next (the fire rate); also the least gap across cycles.
  float TimeBetweenUses = 1;
  /// Uses draw from a magazine (reloaded when dry) rather than from the ammunition store directly.
  bool MagazineBased = false;
  /// Rounds a full magazine holds.
  int MagazineSize = 30;
  /// Rounds in the magazine now (full at creation for a weapon without an AmmoStore).
  int CurrentAmmoLoaded = 0;
  /// Ammunition taken by one use.
  int AmmoConsumedPerShot = 1;
  /// A dry magazine starts a reload on its own when there is ammunition to load.
  bool AutoReload = true;
  /// Game seconds a reload takes.
  float ReloadTime = 2;
  /// The weapon removes itself from its handler when the ammunition runs out.
  bool AutoDestroyWhenEmpty = false;
  /// Played when the weapon is equipped (the equipping code asks for it); optional.
  Ref<EffectPlayer> EquipEffect;
  /// Played at every use, at the weapon's position; optional.
  Ref<EffectPlayer> UseEffect;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDisable() override;
  void Update() override;

  /// Called by the handler that holds it.
  virtual void SetOwner(Character* owner, WeaponHandler* handler);
  Character* Owner() const { return _owner.Get(); }
  WeaponHandler* Handler() const { return _handler.Get(); }

  /// The trigger is pressed: an idle weapon turns on.
  virtual void WeaponInputStart();
  /// The trigger is released: a cycle that has not used yet is cancelled; a running one ends
  /// once its time between uses is over.
  virtual void WeaponInputStop();
  /// Ends the cycle (or the reload) at once.
  virtual void ForceStop();
  virtual void TurnOn();
  virtual void TurnOff();
  /// One use if there is ammunition, else a reload or the end of the cycle.
  virtual void ShootRequest();
  /// What one use does (a shot, a swing); derived weapons override it.
  virtual void WeaponUse() {}
  /// Starts a reload of a magazine weapon that is not full.
  virtual void StartReload();
  /// Takes the weapon out of its handler and destroys it.
  virtual void StartDestruction();

  WeaponState State() const { return _state; }
  bool TriggerHeld() const { return _triggerHeld; }
  bool EnoughAmmoToFire() const;
  /// Game time of the last use (a shot, a swing); far in the past before the first.
  double LastUseTime() const { return _lastUseTime; }
  AmmoStore* Ammo() const { return _ammo.Get(); }
  /// Plays the equip effect; false when there is none.
  bool PlayEquipEffect();

protected:
  void ChangeState(WeaponState s);
  /// Enters `s` and stays in it for `seconds` of game time.
  void EnterTimed(WeaponState s, float seconds);
  bool TimerDone() const;
  void OutOfAmmo();
  void FinishReload();

  Ref<Character> _owner;
  Ref<WeaponHandler> _handler;

private:
  bool UseCooldownOver() const;

  WeaponState _state = WeaponState::Idle;
  bool _triggerHeld = false;
  double _stateUntil = 0;
  double _lastUseTime = -1e9;
  Ref<AmmoStore> _ammo;
};

} // namespace framework
