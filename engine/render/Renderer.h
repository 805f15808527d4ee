#pragma once
#include "engine/core/Math.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/WorldPass.h"

namespace engine {

class Camera;
class RenderTarget;
class World;

/// Draws a world into a render target: the world's shapes through a camera, then every UI hook,
/// then the debug overlay. It reads the world and changes nothing in it.
class Renderer {
public:
  /// One frame (without presenting it): `camera` or, when null, Camera::Main(). Without any
  /// camera the frame is only cleared and overlaid.
  void Render(RenderTarget& target, const World& world, const Camera* camera = nullptr);

  /// Background behind the world. Default a dark blue-grey.
  void SetClearColor(const Vec4& color) { _clear = color; }
  DebugOverlay& Overlay() { return _overlay; }
  const WorldPassStats& Stats() const { return _pass.Stats(); }

private:
  WorldPass _pass;
  DebugOverlay _overlay;
  Vec4 _clear{0.10f, 0.11f, 0.13f, 1.0f};
};

} // namespace engine
