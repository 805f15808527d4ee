#include "game/UI/WorldLabel.h"

#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/Managers/UIManager.h"

namespace game {

REGISTER_COMPONENT(WorldLabel);

namespace {
UiCanvas* HudCanvas() {
  World* world = World::Current();
  if (!world) return nullptr;
  if (UIManager* ui = world->GetScene().FindFirst<UIManager>())
    if (Transform* t = ui->GetCanvasTransform())
      if (UiCanvas* canvas = t->Object().Get<UiCanvas>()) return canvas;
  return world->GetScene().FindFirst<UiCanvas>();
}
} // namespace

void WorldLabel::Configure(const Config& cfg) {
  cfg.Get("_template", _template);
  cfg.Get("_text", _text);
}

void WorldLabel::OnCreate() { Build(); }

// While the scene is being built the canvas may not be found yet: then the label is built on
// the first frame instead.
void WorldLabel::Build() {
  if (_built || _buildFailed || _template.empty()) return;
  UiCanvas* canvas = HudCanvas();
  if (!canvas) return; // a scene without UI shows no label
  _canvas = canvas;
  _built = Templates::Instantiate(_template, &canvas->Object());
  _buildFailed = !_built;
  SceneObject* built = _built.Get();
  if (!built) return;
  _rect = built->Get<UiRect>();
  _label = built->GetInChildren<UiLabel>(true);
  if (UiLabel* label = _label.Get()) label->SetText(_text);
  built->SetActive(IsActiveAndEnabled());
}

void WorldLabel::OnEnable() {
  Build();
  if (SceneObject* built = _built.Get()) built->SetActive(true);
  Follow();
}

void WorldLabel::OnDisable() {
  if (SceneObject* built = _built.Get()) built->SetActive(false);
}

void WorldLabel::OnDestroy() {
  // The label lives under the canvas, not under this object, so it has to go by hand.
  if (SceneObject* built = _built.Get()) Destroy(built);
}

void WorldLabel::SetText(std::string_view text) {
  if (text == _text) return;
  _text = text;
  if (UiLabel* label = _label.Get()) label->SetText(_text);
}

void WorldLabel::AfterUpdate() {
  if (!_built) {
    Build();
    if (!_built) return;
  }
  Follow();
}

void WorldLabel::Follow() {
  UiRect* rect = _rect.Get();
  UiCanvas* canvas = _canvas.Get();
  if (!rect || !canvas) return;
  if (!_camera) _camera = Camera::Main();
  Camera* camera = _camera.Get();
  if (!camera) return;
  const Vec3 s = camera->WorldToScreen(GetTransform().Position());
  if (s.z <= 0) return; // behind the camera: the pixel is meaningless
  const Vec2 cameraScreen = camera->ScreenSize();
  const Vec2 canvasScreen = canvas->ScreenSize();
  if (cameraScreen.x <= 0 || cameraScreen.y <= 0) return;
  rect->AnchoredPosition = canvas->ScreenToCanvas(Vec2(s.x, s.y) * canvasScreen / cameraScreen);
}

} // namespace game
