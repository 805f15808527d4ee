#pragma once
#include "engine/core/Handle.h"
#include "framework/ai/BrainAction.h"

namespace framework {

class FacingAbility;
class MoveAbility;
class WeaponHandler;

/// Attacks the brain's target with the weapon of the character's WeaponHandler (a MeleeWeapon
/// for a zombie): the character stands, turns to face the target and holds the trigger while the
/// state lasts. Leaving the state releases the trigger and lets the character turn freely again.
class MeleeAttack : public BrainAction {
  SCRAPDAYS_COMPONENT(MeleeAttack)
public:
  /// Turn toward the target while attacking (through the FacingAbility's forced rotation).
  bool FaceTarget = true;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void OnEnterState() override;
  void PerformAction() override;
  void OnExitState() override;

private:
  Ref<WeaponHandler> _handler;
  Ref<MoveAbility> _move;
  Ref<FacingAbility> _facing;
};

} // namespace framework
