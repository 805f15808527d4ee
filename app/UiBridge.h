#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerListener.h"
#include "engine/render/UiDrawHook.h"

#include <vector>

namespace engine {
class UiCanvas;
class World;
} // namespace engine

namespace app {

/// Connects the scene's UI canvases to the app: they draw over the world through the renderer's
/// UI hook, and they see every pointer before the world does (a press the UI takes goes no
/// further). Canvases are found in scene order; the last one is on top and asked first.
class UiBridge : public UiDrawHook, public PointerListener {
public:
  /// Registers with the renderer hooks and, ahead of later listeners, with Input.
  UiBridge();
  ~UiBridge() override;
  UiBridge(const UiBridge&) = delete;
  UiBridge& operator=(const UiBridge&) = delete;

  void DrawUi(UiSink& sink, int width, int height) override;
  bool OnPointerDown(int id, Vec2 pixel) override;
  bool OnPointerMove(int id, Vec2 pixel) override;
  bool OnPointerUp(int id, Vec2 pixel) override;
  /// Mouse wheel over a pixel; true when a canvas took it.
  bool OnWheel(Vec2 pixel, float notches);

private:
  /// Live canvases of the current world, refreshed into a reused list.
  const std::vector<UiCanvas*>& Canvases();

  std::vector<UiCanvas*> _canvases;
  /// Where each pointer went down, so its moves and release reach the same canvas.
  std::vector<Ref<UiCanvas>> _owners;
};

} // namespace app
