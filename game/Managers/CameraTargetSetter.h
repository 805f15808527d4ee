#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace framework {
class Character;
} // namespace framework
namespace engine {
class MotionController;
} // namespace engine

namespace game {

/// Sits on the player's character and points the camera rig at it when it first runs.
class CameraTargetSetter : public Component {
  SCRAPDAYS_COMPONENT(CameraTargetSetter)
public:
  void OnCreate() override;
  /// Sets the camera's target character, then starts following it.
  void OnStart() override;

private:
  Ref<Character> _character;
  Ref<MotionController> _controller;
};

} // namespace game
