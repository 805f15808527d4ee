#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace engine {
class Camera;
} // namespace engine

namespace game {

/// Billboard: keeps its object facing the same way as the main camera (health bars, markers).
class RotateInCamera : public Component {
  SCRAPDAYS_COMPONENT(RotateInCamera)
public:
  void OnEnable() override;
  void OnStart() override { Align(); }
  /// After the frame's movement, so the billboard matches where the camera ended up.
  void AfterUpdate() override { Align(); }

private:
  void Align();

  Ref<Camera> _camera;
};

} // namespace game
