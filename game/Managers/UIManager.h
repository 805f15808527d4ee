#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/Base/Singleton.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
class UiCanvas;
class UiRect;
} // namespace engine

namespace game {

class BottleCapsUI;
class UIViewWrapper;

/// The registry of the game's screens and HUD views, and the conversions from world points to the
/// screen and the canvas. Every view is a configured reference; a missing one is reported once
/// when the scene is built and the work that needs it is skipped.
class UIManager : public Singleton<UIManager> {
  SCRAPDAYS_COMPONENT(UIManager)
public:
  /// The game's screen-space canvas.
  Ref<UiCanvas> _canvas;
  /// Equipped weapons HUD.
  Ref<UIViewWrapper> _equippedWeaponUi;
  /// Carried resources HUD.
  Ref<UIViewWrapper> _currentBagpack;
  /// Button-driven refill offer screen.
  Ref<UIViewWrapper> _refillOfferUi;
  /// Death screen.
  Ref<UIViewWrapper> _onDeathUI;
  /// Full-screen fade used by the refill sequence.
  Ref<UIViewWrapper> _fade;
  /// Workbench screen.
  Ref<UIViewWrapper> _workbenchUi;
  /// Refill results screen (the refill offer the camps show).
  Ref<UIViewWrapper> _refillScavangeResultsUI;
  /// Bottle-caps HUD.
  Ref<BottleCapsUI> _currentCurrencyUI;
  /// Quest helper panel.
  Ref<UIViewWrapper> _questHelper;
  /// Cheats screen; shown when the manager first runs (it stays hidden unless its object was active).
  Ref<UIViewWrapper> _cheatsUI;
  /// Damage flash overlay.
  Ref<UIViewWrapper> _damageIndicatorUi;
  /// Settings screen.
  Ref<UIViewWrapper> _settingsUi;
  /// Settings button of the HUD.
  Ref<UIViewWrapper> _settingsButtonUi;
  /// Rating prompt.
  Ref<UIViewWrapper> _rateController;
  /// Pause overlay shown while Esc or focus loss holds the game; optional.
  Ref<UIViewWrapper> _pauseUi;

  void Configure(const Config& cfg) override;
  void OnStart() override;

  UIViewWrapper* EquippedWeaponUi() const { return _equippedWeaponUi.Get(); }
  UIViewWrapper* CurrentBagpack() const { return _currentBagpack.Get(); }
  UIViewWrapper* RefillOfferUi() const { return _refillOfferUi.Get(); }
  UIViewWrapper* OnDeathUI() const { return _onDeathUI.Get(); }
  UIViewWrapper* Fade() const { return _fade.Get(); }
  UIViewWrapper* WorkbenchUi() const { return _workbenchUi.Get(); }
  UIViewWrapper* RefillScavangeResultsUi() const { return _refillScavangeResultsUI.Get(); }
  BottleCapsUI* CurrentCurrencyUI() const { return _currentCurrencyUI.Get(); }
  UIViewWrapper* QuestHelper() const { return _questHelper.Get(); }
  UIViewWrapper* DamageIndicatorUi() const { return _damageIndicatorUi.Get(); }
  UIViewWrapper* SettingsUi() const { return _settingsUi.Get(); }
  UIViewWrapper* SettingsButtonUi() const { return _settingsButtonUi.Get(); }
  UIViewWrapper* RateController() const { return _rateController.Get(); }
  UIViewWrapper* PauseUi() const { return _pauseUi.Get(); }

  /// Builds a template as a child of the canvas (at the scene's root when there is no canvas).
  /// Null, with a log line, when the template cannot be built.
  SceneObject* InstantiateInCanvas(const std::string& templateId);
  /// The same, returning the T on the new object (or below it); null when it has none.
  template <class T> T* InstantiateInCanvas(const std::string& templateId) {
    SceneObject* obj = InstantiateInCanvas(templateId);
    if (!obj) return nullptr;
    if (T* t = obj->Get<T>()) return t;
    return obj->GetInChildren<T>(true);
  }
  /// The canvas's transform, or null without a canvas.
  Transform* GetCanvasTransform() const;
  /// The screen point (pixels, y down, z = depth) of a world point; (0, 0, 0) without a camera.
  Vec3 GetScreenPosition(const Vec3& world);
  /// Where a world point lies on the canvas, relative to the canvas centre (canvas units, y up,
  /// z = 0): fit for an element anchored at the centre. (0, 0, 0) without a camera or canvas.
  Vec3 GetCanvasPosition(const Vec3& world);
  /// Where flying bottle caps aim on the bottle-caps HUD (its anchored position); (0, 0) without it.
  Vec2 GetBootleCapUIPositionAncoredPosition() const;
  /// The bottle-caps HUD's icon, parent of flying caps; null without the HUD.
  UiRect* GetBottleCapsUIParticlesParent() const;

private:
  Camera* MainCamera();

  Ref<Camera> _camera;
};

} // namespace game
