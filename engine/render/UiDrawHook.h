#pragma once

namespace engine {

class UiSink;

/// Something drawn over the world each frame (the UI canvas). Register it with
/// RenderHooks::AddUiHook while it should draw; it leaves the list by itself when destroyed.
class UiDrawHook {
public:
  virtual ~UiDrawHook();
  /// Called after the world pass, in registration order, with the target's size in pixels.
  virtual void DrawUi(UiSink& sink, int width, int height) = 0;
};

} // namespace engine
