#pragma once
#include "engine/core/Handle.h"
#include "framework/character/Ability.h"

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class Weapon;

/// The character ability that holds one weapon and passes shoot requests to it. Every update it
/// runs HandleInput: here a plain fire button (SetShootInput); the game's automatic handler
/// overrides it to shoot at what the weapon's auto-aim holds.
class WeaponHandler : public Ability {
  SCRAPDAYS_COMPONENT(WeaponHandler)
public:
  /// Which handler takes a weapon when a character has several (matched by items).
  int HandleWeaponID = 1;
  /// Object the weapon is attached to; the character's model (or this object) when empty.
  Ref<SceneObject> WeaponAttachment;
  /// Template id of a weapon to hold from the start; none when empty.
  std::string InitialWeapon;
  /// WeaponID given to the initial weapon.
  std::string InitialWeaponID;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void ProcessAbility() override;
  void OnDisable() override;
  void OnConditionChanged(CharacterCondition previous, CharacterCondition current) override;
  void OnCharacterPaused(bool paused) override;

  /// Per-update input step.
  virtual void HandleInput();
  /// The fire button of the plain handler: held or released.
  void SetShootInput(bool pressed) { _shootInput = pressed; }

  /// Replaces the held weapon with a new instance of `weaponTemplate` named `weaponId`;
  /// an empty template leaves the handler empty. `combo` is accepted for callers that pass it;
  /// combination weapons are not supported.
  virtual void ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId, bool combo = false);
  Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }
  /// Presses the weapon's trigger (ignored while the ability is not permitted).
  virtual void ShootStart();
  /// Releases the weapon's trigger.
  virtual void ShootStop();
  /// Stops the weapon at once, mid-cycle or mid-reload.
  virtual void ForceStop();

protected:
  SceneObject* AttachmentObject() const;

  Ref<Weapon> _currentWeapon;

private:
  bool _shootInput = false;
  bool _shootInputBefore = false;
};

} // namespace framework
