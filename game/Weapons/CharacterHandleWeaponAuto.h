#pragma once
#include "engine/core/Handle.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Base/Namespace.h"

#include <string>

namespace framework {
class AutoAim;
} // namespace framework

namespace game {

class WeaponRadiusUI;

/// The player's weapon handler: there is no fire button. Once the held weapon's auto-aim has held
/// a target for the activation time the handler keeps asking the weapon to shoot (or swing), and
/// any update without a target stops it. Each weapon change resizes the reach marker.
class CharacterHandleWeaponAuto : public WeaponHandler {
  SCRAPDAYS_COMPONENT(CharacterHandleWeaponAuto)
public:
  /// Seconds a target must be held before shooting starts.
  float _activationTime = 0.2f;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId, bool combo = false) override;
  void HandleInput() override;

  /// Whether the auto-aim had a target at the end of the last input pass.
  bool LastHasTarget() const { return _lastHasTarget; }
  AutoAim* WeaponAutoAim() const { return _weaponAutoAim.Get(); }

private:
  Ref<AutoAim> _weaponAutoAim;
  Ref<WeaponRadiusUI> _weaponRadius;
  float _activateTimer = 0;
  bool _lastHasTarget = false;
};

} // namespace game
