#include "game/Items/ItemPickerByTimeUI.h"

#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Managers/UIManager.h"

namespace game {

REGISTER_COMPONENT(ItemPickerByTimeUI);

void ItemPickerByTimeUI::Configure(const Config& cfg) {
  cfg.GetRef("_filledImage", _filledImage);
  cfg.GetRef("_itemPickerByTime", _itemPickerByTime);
  cfg.Get("_ringTemplate", _ringTemplate);
  cfg.Get("_worldOffset", _worldOffset);
}

void ItemPickerByTimeUI::OnCreate() {
  if (!_itemPickerByTime) _itemPickerByTime = Object().GetInParents<ItemPickerByTime>();
  _lastItemPicking = false;
}

void ItemPickerByTimeUI::OnEnable() {
  EnsureRing();
  if (SceneObject* ring = _ring.Get()) ring->SetActive(true);
  FollowPickup();
}

void ItemPickerByTimeUI::OnDisable() {
  if (SceneObject* ring = _ring.Get()) ring->SetActive(false);
}

void ItemPickerByTimeUI::OnDestroy() {
  // The ring lives under the canvas, not under the pick-up, so it has to go by hand.
  if (SceneObject* ring = _ring.Get()) Destroy(ring);
}

void ItemPickerByTimeUI::EnsureRing() {
  if (_ringTried || _ringTemplate.empty()) return;
  _ringTried = true;
  UiCanvas* canvas = HudCanvas();
  if (!canvas) return; // scenes without UI simply show no ring
  _canvas = canvas;
  _ring = Templates::Instantiate(_ringTemplate, &canvas->Object());
  SceneObject* ring = _ring.Get();
  if (!ring) return;
  _ringRect = ring->Get<UiRect>();
  if (!_filledImage) {
    SceneObject* fill = ring->FindPath("Fill");
    _filledImage = fill ? fill->Get<UiImage>() : ring->Get<UiImage>();
  }
}

UiCanvas* ItemPickerByTimeUI::HudCanvas() {
  World* world = World::Current();
  if (!world) return nullptr;
  // The HUD's canvas when the UI manager names one: screens may sit on canvases of their own.
  if (UIManager* ui = world->GetScene().FindFirst<UIManager>())
    if (Transform* t = ui->GetCanvasTransform())
      if (UiCanvas* canvas = t->Object().Get<UiCanvas>()) return canvas;
  return world->GetScene().FindFirst<UiCanvas>();
}

void ItemPickerByTimeUI::ShowUI() {
  Object().SetActive(true);
  SetFill(0);
}

void ItemPickerByTimeUI::HideUI() {
  Object().SetActive(false);
  SetFill(0);
}

void ItemPickerByTimeUI::SetFill(float amount) {
  if (UiImage* image = _filledImage.Get()) image->SetFillAmount(amount);
}

void ItemPickerByTimeUI::Update() {
  ItemPickerByTime* picker = _itemPickerByTime.Get();
  UiImage* image = _filledImage.Get();
  if (!picker || !image) return;
  image->SetEnabled(!picker->Picked);
  image->SetFillAmount(picker->PickingT());
}

void ItemPickerByTimeUI::AfterUpdate() { FollowPickup(); }

void ItemPickerByTimeUI::FollowPickup() {
  UiRect* rect = _ringRect.Get();
  UiCanvas* canvas = _canvas.Get();
  if (!rect || !canvas) return;
  if (!_camera) _camera = Camera::Main();
  Camera* camera = _camera.Get();
  if (!camera) return;
  const Vec3 s = camera->WorldToScreen(GetTransform().Position() + _worldOffset);
  if (s.z <= 0) return; // behind the camera: the pixel is meaningless
  const Vec2 cameraScreen = camera->ScreenSize();
  const Vec2 canvasScreen = canvas->ScreenSize();
  if (cameraScreen.x <= 0 || cameraScreen.y <= 0) return;
  const Vec2 pixel = Vec2(s.x, s.y) * canvasScreen / cameraScreen;
  // The ring is anchored at the canvas's lower-left corner, so its offset is the canvas point.
  rect->AnchoredPosition = canvas->ScreenToCanvas(pixel);
}

} // namespace game
