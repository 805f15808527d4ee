/*
 * Looks up the character's display parts once and then switches them together, with ShowUi and
 * HideUi both going through SetShown so that they affect the same set.
 */
#include "game/Characters/ShowHideCharacterUi.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/health/Health.h"
#include "framework/health/HealthBar.h"
#include "game/Weapons/WeaponRadiusUI.h"

namespace game {

REGISTER_COMPONENT(ShowHideCharacterUi);

void ShowHideCharacterUi::Configure(const Config& cfg) { cfg.GetRefs("_uiGameObjects", _uiGameObjects); }

void ShowHideCharacterUi::Initialization() {
  _healthbar = Get<HealthBar>();
  _weaponRadiusUI = Get<WeaponRadiusUI>();
  _health = Get<Health>();
}

void ShowHideCharacterUi::ShowUi() { SetShown(true); }

void ShowHideCharacterUi::HideUi() { SetShown(false); }

// Every part is optional: a component missing from the object or a listed reference that yields
// null is skipped, and the rest still switch.
void ShowHideCharacterUi::SetShown(bool shown) {
  if (HealthBar* bar = _healthbar.Get()) bar->SetShown(shown);
  if (WeaponRadiusUI* reach = _weaponRadiusUI.Get()) reach->ShowUi(shown);
  if (Health* health = _health.Get()) health->UpdateHealthBar(shown);
  for (auto& obj : _uiGameObjects)
    if (SceneObject* o = obj.Get()) o->SetActive(shown);
}

} // namespace game
