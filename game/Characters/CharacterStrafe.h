#pragma once
#include "engine/core/Handle.h"
#include "framework/character/Ability.h"
#include "game/Base/Namespace.h"

#include <cstdint>

namespace framework {
class FacingAbility;
} // namespace framework

namespace game {

class CharacterHandleWeaponAuto;

/// Tells the animator how the character walks relative to where its model faces, so that it can
/// walk sideways or backwards while it keeps aiming: "StrafeAngle" (degrees, positive to the
/// model's right) and its direction "StrafeDirX", "StrafeDirZ". A character that stands still
/// with a target turns its controller to the weapon's direction.
class CharacterStrafe : public Ability {
  SCRAPDAYS_COMPONENT(CharacterStrafe)
public:
  void Initialization() override;
  void InitializeAnimatorParameters() override;
  void ProcessAbility() override;
  void UpdateAnimator() override;

  /// Finds the orientation ability and the automatic weapon handler of the character.
  virtual void Setup();

private:
  static constexpr const char* _strafeAngleAnimatorParameterName = "StrafeAngle";
  static constexpr const char* _strafeDirXAnimatorParameterName = "StrafeDirX";
  static constexpr const char* _strafeDirZAnimatorParameterName = "StrafeDirZ";

  int32_t _strafeAngleAnimatorParameter = -1;
  int32_t _strafeDirXAnimatorParameter = -1;
  int32_t _strafeDirZAnimatorParameter = -1;
  Ref<FacingAbility> _charOrientationi3d;
  Ref<CharacterHandleWeaponAuto> _handleWeapon;
};

} // namespace game
