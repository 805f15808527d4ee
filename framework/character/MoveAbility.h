#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/character/Ability.h"

namespace framework {

class PathFollower;

/// Walks the character: every update the movement input (a direction on the ground, length up to 1)
/// times the movement speed becomes the velocity its MotionController moves by. The input is set
/// by whoever drives the character (the joystick, an AI action); while a PathFollower on the
/// character has a destination and leaves the controller to others, its direction is the input.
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
  /// The input for this update: the path's direction while following one, else the set input.
  Vec3 CurrentInput() const;
  /// A follower that moves the controller itself is left to it while it has somewhere to go.
  bool FollowerDrives() const;

  Vec3 _input{0};
  Ref<PathFollower> _follower;
  int _speedParam = -1;
  int _walkingParam = -1;
};

} // namespace framework
