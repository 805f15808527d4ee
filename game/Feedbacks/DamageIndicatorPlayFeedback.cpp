/*
 * Passes a played feedback on to the damage indicator, whatever its position and intensity;
 * without a UI manager or an indicator of the expected type it does nothing.
 */
#include "game/Feedbacks/DamageIndicatorPlayFeedback.h"

#include "engine/scene/Registry.h"
#include "game/Managers/UIManager.h"
#include "game/UI/DamageIndicatorUi.h"

namespace game {

REGISTER_COMPONENT(DamageIndicatorPlayFeedback);

void DamageIndicatorPlayFeedback::Play(const Vec3&, float) {
  UIManager* ui = UIManager::Instance();
  if (auto* indicator = ui ? dynamic_cast<DamageIndicatorUi*>(ui->DamageIndicatorUi()) : nullptr) indicator->OnDamage();
}

} // namespace game
