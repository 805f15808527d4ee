#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>
#include <string_view>

namespace engine {
class Camera;
class UiCanvas;
class UiLabel;
class UiRect;
} // namespace engine

namespace game {

/// A text label that stands at a point of the world: the label itself is drawn by the HUD
/// canvas, built there from `_template` when this component is created, and kept over this
/// object's screen position after every frame. It shows exactly while this component is active.
class WorldLabel : public Component {
  SCRAPDAYS_COMPONENT(WorldLabel)
public:
  /// UI template of the label, built under the HUD canvas (anchored at its lower-left corner);
  /// its first UiLabel shows the text.
  std::string _template = "ui/WorldLabel";
  /// Text set when the label is built.
  std::string _text;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// After the frame's movement, so the label matches where the camera ended up.
  void AfterUpdate() override;

  void SetText(std::string_view text);
  const std::string& Text() const { return _text; }
  /// The label built in the canvas; null without a canvas or template.
  SceneObject* Built() const { return _built.Get(); }

private:
  void Build();
  void Follow();

  Ref<SceneObject> _built;
  Ref<UiRect> _rect;
  Ref<UiLabel> _label;
  Ref<UiCanvas> _canvas;
  Ref<Camera> _camera;
  bool _buildFailed = false;
};

} // namespace game
