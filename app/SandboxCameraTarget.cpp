/*
 * Hands the tagged player to the camera through events when the component starts.
 */
#include "app/SandboxCameraTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/events/CameraEvent.h"

REGISTER_COMPONENT(SandboxCameraTarget);

// Reading the registration's flag makes callers depend on this object file, so a linker does not
// drop it from a static library.
bool SandboxCameraTarget::Linked() { return SandboxCameraTarget_registered_; }

void SandboxCameraTarget::OnStart() {
  SceneObject* player = World::Current()->GetScene().FindByTag("Player");
  if (!player) {
    Log::Error("'{0}' (SandboxCameraTarget): no object tagged \"Player\"; the camera stays put.", Object().Path());
    return;
  }
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, player);
  CameraEvent::Trigger(CameraEventType::StartFollowing);
}
