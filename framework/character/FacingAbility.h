#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/character/Ability.h"

namespace framework {

class WeaponHandler;

/// Turns the character's model on the ground plane, in this order of precedence: toward a forced
/// direction, toward its weapon's direction while the weapon has a target, or toward the direction
/// it walks (its controller's direction).
class FacingAbility : public Ability {
  SCRAPDAYS_COMPONENT(FacingAbility)
public:
  /// Free rotation: face the controller's direction (the way it walks, or was last turned).
  bool RotateToMovement = true;
  /// Face ForcedRotationDirection, whatever else is going on (a busy pose that must not turn).
  bool ForcedRotation = false;
  /// Direction used while ForcedRotation is on (y is ignored); zero holds the current facing.
  Vec3 ForcedRotationDirection{0};
  /// Face the held weapon's direction while its auto-aim has a target.
  bool RotateToWeapon = true;
  /// Degrees per second; 0 turns at once.
  float RotationSpeed = 720;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void LateProcessAbility() override;

  /// Forward of the model on the ground plane.
  Vec3 ModelDirection() const;
  /// Forward of the held weapon on the ground plane; the model's without a weapon.
  Vec3 WeaponDirection() const;
  /// The held weapon's auto-aim holds a target.
  bool WeaponHasTarget() const;

private:
  /// Where the model should face now; zero when nothing asks for a turn.
  Vec3 WantedDirection() const;
  void TurnToward(const Vec3& direction);

  Ref<WeaponHandler> _handler;
};

} // namespace framework
