#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <vector>

namespace framework {
class Health;
class HealthBar;
} // namespace framework

namespace game {

class WeaponRadiusUI;

/// Shows or hides everything the character displays above itself: its health bar and the
/// extra objects listed here (the weapon reach marker among them).
class ShowHideCharacterUi : public Component {
  SCRAPDAYS_COMPONENT(ShowHideCharacterUi)
public:
  /// Objects switched on by ShowUi and off by HideUi.
  std::vector<Ref<SceneObject>> _uiGameObjects;

  void Configure(const Config& cfg) override;
  void OnCreate() override { Initialization(); }

  /// Health bar shown and refreshed, reach marker and every listed object switched on.
  void ShowUi();
  /// Health bar, reach marker and every listed object switched off.
  void HideUi();

protected:
  /// Takes the health bar, the weapon reach marker and the health from the same object.
  virtual void Initialization();

private:
  void SetShown(bool shown);

  Ref<HealthBar> _healthbar;
  Ref<WeaponRadiusUI> _weaponRadiusUI;
  Ref<Health> _health;
};

} // namespace game
