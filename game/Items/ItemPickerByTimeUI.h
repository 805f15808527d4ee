#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>

namespace engine {
class Camera;
class UiCanvas;
class UiImage;
class UiRect;
} // namespace engine

namespace game {

class ItemPickerByTime;

/// The ring that fills while a pick-up is being taken. It sits on a child object of the pick-up;
/// the ring itself is drawn by the screen canvas, so it is built there from `_ringTemplate` the
/// first time it is shown and kept over the pick-up's screen position while it is shown.
class ItemPickerByTimeUI : public Component {
  SCRAPDAYS_COMPONENT(ItemPickerByTimeUI)
public:
  /// The image drawn with the picker's progress as its fill amount; the ring's "Fill" image when
  /// not set.
  Ref<UiImage> _filledImage;
  /// The picker shown; the one on this object, else the nearest among its parents.
  Ref<ItemPickerByTime> _itemPickerByTime;
  /// Set to false at creation and not otherwise used.
  bool _lastItemPicking = false;
  /// UI template of the ring, built under the scene's canvas (anchored at its lower-left corner).
  std::string _ringTemplate = "ui/PickupRing";
  /// Where the ring stands relative to the pick-up, world units.
  Vec3 _worldOffset{0, 1.2f, 0};

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  /// After the frame's movement, so the ring matches where the pick-up and camera ended up.
  void AfterUpdate() override;

  /// Activates its object; the fill starts at 0.
  void ShowUI();
  /// Deactivates its object; the fill is reset to 0.
  void HideUI();

  /// The ring built in the canvas, once shown (null without a canvas).
  SceneObject* Ring() const { return _ring.Get(); }

private:
  void EnsureRing();
  static UiCanvas* HudCanvas();
  void SetFill(float amount);
  void FollowPickup();

  Ref<SceneObject> _ring;
  Ref<UiRect> _ringRect;
  Ref<UiCanvas> _canvas;
  Ref<Camera> _camera;
  bool _ringTried = false;
};

} // namespace game
