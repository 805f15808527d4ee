#include "game/Input/MobileInputManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/Managers/UIManager.h"

namespace game {

REGISTER_COMPONENT(MobileInputManager);

void MobileInputManager::Configure(const Config& cfg) {
  InputSource::Configure(cfg);
  cfg.Get("_joystickPrefab", _joystickPrefab);
}

void MobileInputManager::Initialize() {
  InputSource::Initialize();
  // A joystick placed in a hidden panel is still the scene's joystick.
  _currentJoystick = World::Current()->GetScene().FindFirst<OnScreenJoystick>(false);
  if (!_currentJoystick) _currentJoystick = CreateJoystick();
  _mainCamera = Camera::Main();
  SetCamera(_mainCamera.Get(), true);
}

OnScreenJoystick* MobileInputManager::CreateJoystick() {
  if (_joystickPrefab.empty()) {
    LogError(StaticTypeName, "the scene has no joystick and _joystickPrefab is empty; the character will not move.");
    return nullptr;
  }
  UIManager* ui = UIManager::Instance();
  OnScreenJoystick* joystick = ui ? ui->InstantiateInCanvas<OnScreenJoystick>(_joystickPrefab) : nullptr;
  // Its touch zone covers most of the screen: behind the HUD, so that the HUD's buttons (the
  // weapon slots) take their taps and the joystick every touch that lands beside them.
  if (joystick) joystick->Object().SetSiblingIndex(0);
  if (!joystick)
    LogError(StaticTypeName, "_joystickPrefab '{0}' gave no OnScreenJoystick; the character will not move.",
             _joystickPrefab);
  return joystick;
}

void MobileInputManager::UpdatePrimaryMovement() {
  const OnScreenJoystick* joystick = _currentJoystick.Get();
  if (!joystick) return;
  _primaryMovement = joystick->Direction();
  _primaryMovement = ApplyCameraRotation(_primaryMovement);
}

void MobileInputManager::BindMovement() {
  if (const OnScreenJoystick* joystick = _currentJoystick.Get()) _primaryMovement = joystick->Direction();
}

} // namespace game
