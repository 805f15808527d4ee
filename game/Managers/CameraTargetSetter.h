#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class Character;
class MotionController;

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
