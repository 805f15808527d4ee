/*
 * Moves its object along the input direction each frame and carries the optional follow object at
 * the offset measured in OnStart.
 */
#include "app/SandboxMover.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/input/InputSource.h"

REGISTER_COMPONENT(SandboxMover);

bool SandboxMover::Linked() { return SandboxMover_registered_; }

void SandboxMover::Configure(const Config& cfg) {
  cfg.Get("speed", speed);
  cfg.GetRef("follow", follow);
}

void SandboxMover::OnStart() {
  _input = World::Current()->GetScene().FindFirst<InputSource>();
  if (!_input) Log::Error("'{0}' (SandboxMover): no InputSource in the scene; it will stand still.", Object().Path());
  if (follow) _followOffset = follow->GetTransform().Position() - GetTransform().Position();
}

void SandboxMover::Update() {
  if (!_input) return;
  Vec3 move = _input->PrimaryMovement3D();
  // This is the squared length, so input shorter than 0.001 counts as idle; the object then keeps
  // its facing, as a zero vector gives no direction.
  if (glm::dot(move, move) > 1e-6f) {
    // At speed 5, full input over a 0.02 s frame moves 0.1 units.
    GetTransform().Translate(move * speed * Time::Delta());
    GetTransform().SetForward(move);
  }
  if (follow) follow->GetTransform().SetPosition(GetTransform().Position() + _followOffset);
}
