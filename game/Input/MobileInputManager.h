#pragma once
#include "engine/core/Handle.h"
#include "framework/input/InputSource.h"
#include "game/Base/Namespace.h"

#include <string>

namespace engine {
class Camera;
class OnScreenJoystick;
} // namespace engine

namespace game {

/// The game's input manager: reads nothing but the on-screen joystick, turns its direction by
/// the main camera's view and offers it as the primary movement. A scene without a joystick
/// gets one from `_joystickPrefab`, created in the UI canvas.
class MobileInputManager : public InputSource {
  SCRAPDAYS_COMPONENT(MobileInputManager)
public:
  /// Template id of the joystick created when the scene has none (e.g. "ui/Joystick").
  std::string _joystickPrefab;

  void Configure(const Config& cfg) override;

  /// Primary movement = the joystick's direction, without the camera turn.
  virtual void BindMovement();
  /// The joystick in use, or null.
  OnScreenJoystick* CurrentJoystick() const { return _currentJoystick.Get(); }

protected:
  void Initialize() override;
  /// Only the primary movement is set each frame: the game has no buttons to read.
  void ProcessInput() override { UpdatePrimaryMovement(); }
  void ReadButtons() override {}
  void UpdatePrimaryMovement() override;
  void UpdateSecondaryMovement() override {}
  void UpdateShootAxis() override {}
  void UpdateCameraRotationAxis() override {}

private:
  OnScreenJoystick* CreateJoystick();

  Ref<OnScreenJoystick> _currentJoystick;
  Ref<Camera> _mainCamera;
};

} // namespace game
