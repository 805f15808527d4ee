#pragma once
#include "engine/core/Math.h"
#include "framework/character/Ability.h"

/// Walks the character: every update the movement input (a direction on the ground, length up to 1)
/// times the movement speed becomes the velocity its MotionController moves by. The input is set
/// by whoever drives the character (the joystick, a path follower, an AI action).
class MoveAbility : public Ability {
  SCRAPDAYS_COMPONENT(MoveAbility)
public:
  /// Units per second at full input; ResetSpeed comes back to it.
  float WalkSpeed = 6;
  /// Units per second at full input now (AI actions change it).
  float MovementSpeed = 6;
  /// While true the input is ignored and the character stands (busy poses, cut-scenes).
  bool MovementForbidden = false;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void InitializeAnimatorParameters() override;
  void ProcessAbility() override;
  void UpdateAnimator() override;
  void ResetAbility() override;
  void OnConditionChanged(CharacterCondition previous, CharacterCondition current) override;
  void OnCharacterPaused(bool paused) override;

  /// Movement input on the ground plane (y is dropped); longer than 1 is shortened to 1.
  void SetMovement(const Vec3& input);
  /// Joystick form: x is horizontal (right), y is vertical (forward on the map).
  void SetMovement(const Vec2& input) { SetMovement(Vec3(input.x, 0, input.y)); }
  void SetHorizontalMovement(float x) { SetMovement(Vec3(x, 0, _input.z)); }
  void SetVerticalMovement(float z) { SetMovement(Vec3(_input.x, 0, z)); }
  const Vec3& Movement() const { return _input; }
  void ResetSpeed() { MovementSpeed = WalkSpeed; }

private:
  bool CanMove() const;
  void Halt();

  Vec3 _input{0};
  int _speedParam = -1;
  int _walkingParam = -1;
};
