#include "game/Managers/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiCanvas.h"
#include "game/UI/BottleCapsUI.h"
#include "game/UI/UIViewWrapper.h"

namespace game {

REGISTER_COMPONENT(UIManager);

namespace {
// A view the scene forgot is reported once here, where the object and field are known; the flow
// then skips that view wherever it would show or hide it.
template <class T> void ReadView(const Config& cfg, const char* key, Ref<T>& out) {
  if (!cfg.Has(key)) {
    cfg.Error(key, "is not set");
    return;
  }
  cfg.GetRef(key, out);
}
} // namespace

void UIManager::Configure(const Config& cfg) {
  Singleton<UIManager>::Configure(cfg);
  ReadView(cfg, "_canvas", _canvas);
  ReadView(cfg, "_equippedWeaponUi", _equippedWeaponUi);
  ReadView(cfg, "_currentBagpack", _currentBagpack);
  ReadView(cfg, "_refillOfferUi", _refillOfferUi);
  ReadView(cfg, "_onDeathUI", _onDeathUI);
  ReadView(cfg, "_fade", _fade);
  ReadView(cfg, "_workbenchUi", _workbenchUi);
  ReadView(cfg, "_refillScavangeResultsUI", _refillScavangeResultsUI);
  ReadView(cfg, "_currentCurrencyUI", _currentCurrencyUI);
  ReadView(cfg, "_questHelper", _questHelper);
  ReadView(cfg, "_cheatsUI", _cheatsUI);
  ReadView(cfg, "_damageIndicatorUi", _damageIndicatorUi);
  ReadView(cfg, "_settingsUi", _settingsUi);
  ReadView(cfg, "_settingsButtonUi", _settingsButtonUi);
  ReadView(cfg, "_rateController", _rateController);
  cfg.GetRef("_pauseUi", _pauseUi);
}

void UIManager::OnStart() {
  _camera = Camera::Main();
  // The cheats screen decides for itself whether it may appear (only when its object was active).
  if (UIViewWrapper* cheats = _cheatsUI.Get()) cheats->ShowView(false);
}

Camera* UIManager::MainCamera() {
  if (!_camera) _camera = Camera::Main();
  return _camera.Get();
}

SceneObject* UIManager::InstantiateInCanvas(const std::string& templateId) {
  UiCanvas* canvas = _canvas.Get();
  SceneObject* obj = Templates::Instantiate(templateId, canvas ? &canvas->Object() : nullptr);
  if (!obj) LogError(StaticTypeName, "template '{0}' could not be built.", templateId);
  return obj;
}

Transform* UIManager::GetCanvasTransform() const {
  UiCanvas* canvas = _canvas.Get();
  return canvas ? &canvas->GetTransform() : nullptr;
}

Vec3 UIManager::GetScreenPosition(const Vec3& world) {
  Camera* camera = MainCamera();
  return camera ? camera->WorldToScreen(world) : Vec3(0);
}

Vec3 UIManager::GetCanvasPosition(const Vec3& world) {
  Camera* camera = MainCamera();
  UiCanvas* canvas = _canvas.Get();
  if (!camera || !canvas) return Vec3(0);
  const Vec3 s = camera->WorldToScreen(world);
  const Vec2 screen = camera->ScreenSize();
  // Screen pixels grow downwards and canvas units upwards, so the vertical share is flipped.
  const Vec2 share(s.x / screen.x - 0.5f, 0.5f - s.y / screen.y);
  const Vec2 size = canvas->Bounds().Size();
  return Vec3(share.x * size.x, share.y * size.y, 0);
}

Vec2 UIManager::GetBootleCapUIPositionAncoredPosition() const {
  BottleCapsUI* caps = _currentCurrencyUI.Get();
  return caps ? caps->GetBottleCapPosition() : Vec2(0);
}

UiRect* UIManager::GetBottleCapsUIParticlesParent() const {
  BottleCapsUI* caps = _currentCurrencyUI.Get();
  return caps ? caps->GetBottleCapsParent() : nullptr;
}

} // namespace game
