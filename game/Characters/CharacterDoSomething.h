#pragma once
#include "engine/core/Handle.h"
#include "framework/character/Ability.h"
#include "game/Base/Namespace.h"

namespace framework {
class FacingAbility;
class MoveAbility;
class WeaponHandler;
} // namespace framework

namespace game {

/// The busy pose: waiting at the refill offer or the workbench, standing up after a respawn.
/// While busy the character neither walks, turns freely nor shoots; the animator hears
/// "DoingSomething" every frame and "DoingSomethingActionId" when the pose starts.
class CharacterDoSomething : public Ability {
  SCRAPDAYS_COMPONENT(CharacterDoSomething)
public:
  static constexpr const char* _doingSomethingParameterName = "DoingSomething";
  static constexpr const char* _doingSomethingActionIdParameterName = "DoingSomethingActionId";
  /// Action id while the refill offer or the workbench screen is up.
  static constexpr int WaitingForRefillOffer = 1;
  /// Action id while the character gets up after a refill respawn.
  static constexpr int StandingUp = 2;

  void Initialization() override;
  void InitializeAnimatorParameters() override;
  void UpdateAnimator() override;

  /// Stops and blocks movement, free turning and weapons, and plays `actionId`.
  void StartDoSomething(int actionId);
  /// Gives movement, turning and weapons back.
  void StopDoSomething();
  bool DoingSomething() const { return _doingSomething; }

private:
  void FindAbilities();

  Ref<FacingAbility> _charOrientationi3d;
  Ref<WeaponHandler> _handleWeapon;
  Ref<MoveAbility> _characterMovement;
  int _doingSomethingParameter = -1;
  bool _doingSomething = false;
  int _doingSomethingActionIdParameter = -1;
};

} // namespace game
