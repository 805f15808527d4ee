#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/Namespace.h"

namespace framework {

/// What a camera event asks of the gameplay camera.
enum class CameraEventType {
  SetTargetCharacter = 0, ///< remember `Target` as the character to follow
  StartFollowing = 1,     ///< follow the remembered target (or `Target`, when given)
  StopFollowing = 2,      ///< hold the current view
};

/// The framework's camera events, delivered on EventBus<CameraEvent> (CameraController listens).
struct CameraEvent {
  CameraEventType EventType = CameraEventType::SetTargetCharacter;
  /// The character's object; may be empty.
  Ref<SceneObject> Target;

  /// Sends the event to every current listener before returning.
  static void Trigger(CameraEventType eventType, SceneObject* target = nullptr);
};

} // namespace framework
