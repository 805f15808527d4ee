#pragma once
#include "engine/core/Handle.h"
#include "framework/character/Ability.h"

#include <string>

class Weapon;
class SceneObject;

/// The character ability that holds one weapon and passes shoot requests to it.
class WeaponHandler : public Ability {
  SCRAPDAYS_COMPONENT(WeaponHandler)
public:
  /// Which handler takes a weapon when a character has several (matched by items).
  int HandleWeaponID = 1;
  /// Path of the object the weapon is attached to; the handler's own object when empty.
  Ref<SceneObject> WeaponAttachment;

  void Configure(const Config& cfg) override;

  /// Replaces the held weapon with a new instance of `weaponTemplate` named `weaponId`;
  /// an empty template leaves the handler empty.
  virtual void ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId, bool combo = false);
  Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }
  virtual void ShootStart();
  virtual void ShootStop();

protected:
  Ref<Weapon> _currentWeapon;
};
