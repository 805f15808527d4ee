#include "game/Input/FirstMoveHint.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/Managers/UIManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/UIViewWrapper.h"

namespace game {

REGISTER_COMPONENT(FirstMoveHint);

void FirstMoveHint::Configure(const Config& cfg) {
  if (!cfg.Has("_hint")) cfg.Error("_hint", "is not set");
  cfg.GetRef("_hint", _hint);
}

void FirstMoveHint::SetShown(bool shown) {
  if (SceneObject* hint = _hint.Get(); hint && hint->ActiveSelf() != shown) hint->SetActive(shown);
}

void FirstMoveHint::Update() {
  if (_dismissed) return;
  if (PlayerData::Instance().TutorialStage >= TutorialOverStage) {
    _dismissed = true;
    SetShown(false);
    return;
  }
  // The joystick is made by the input manager at its start: looked for until it is there.
  if (!_joystick)
    if (World* world = World::Current()) _joystick = world->GetScene().FindFirst<OnScreenJoystick>(false);
  const OnScreenJoystick* joystick = _joystick.Get();
  const Vec2 direction = joystick ? joystick->Direction() : Vec2(0);
  if (direction.x != 0 || direction.y != 0) {
    _dismissed = true;
    SetShown(false);
    return;
  }
  // A screen over the game (the death screen) is not the moment to learn moving; the hint comes
  // back with the game if the player still has not moved.
  const UIManager* ui = UIManager::Instance();
  const UIViewWrapper* death = ui ? ui->OnDeathUI() : nullptr;
  SetShown(!(death && death->IsShown()));
}

} // namespace game
