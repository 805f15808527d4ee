#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

struct SDL_Renderer;

namespace engine {

class UiElement;
class UiSink;

/// How the reference resolution is fitted into the window's safe area.
/// Expand (default) keeps the whole reference visible: on a portrait phone taller than 9:16 it
/// matches the width and gives extra height; on a wider window it matches the height.
enum class UiScaleMode { Expand, MatchWidth, MatchHeight };

/// The root of a UI tree. Canvas units run from (0, 0) at the lower-left corner of the safe area,
/// y up; one canvas unit is Scale() pixels. It lays out, draws and routes pointers for every
/// UI object below its own object.
class UiCanvas : public Component {
  SCRAPDAYS_COMPONENT(UiCanvas)
public:
  /// The canvas size the layout is designed for, canvas units.
  Vec2 ReferenceResolution{1080, 1920};
  /// How the reference is fitted to the window.
  UiScaleMode ScaleMode = UiScaleMode::Expand;
  /// Canvas units a pointer must travel before a press on a button inside a scroll view
  /// becomes a drag of that view.
  float DragThreshold = 20;

  void Configure(const Config& cfg) override;
  void OnDisable() override;

  /// The window's size in pixels (Draw sets it too).
  void SetScreenSize(int width, int height);
  Vec2 ScreenSize() const { return _screen; }
  /// Insets of the safe area from the window's edges, pixels.
  void SetSafeArea(float left, float top, float right, float bottom);
  /// Pixels per canvas unit.
  float Scale() const;
  /// The safe area in canvas units: (0, 0) to its size.
  UiBox Bounds() const;
  /// The whole window in canvas units (reaches past Bounds by the insets).
  UiBox ScreenBounds() const;
  /// A window pixel (y down) as a canvas point (y up), and back.
  Vec2 ScreenToCanvas(Vec2 pixel) const;
  Vec2 CanvasToScreen(Vec2 point) const;

  /// Lays out every rectangle below the canvas. Draw and the pointer calls do this first.
  void Layout();
  /// The topmost raycast target under a canvas point, as last laid out; null if none.
  UiElement* HitTest(Vec2 point);
  /// Lays out and draws the UI into a sink (the renderers call this through their UI hooks and
  /// end the frame of the sink's textures themselves).
  void Draw(UiSink& sink, int width, int height);
  /// Lays out and draws the UI over whatever the renderer holds, as one whole frame.
  void Draw(SDL_Renderer* renderer, int width, int height);

  /// Pointer input in window pixels. Each returns true when the UI took the pointer, so the
  /// pointer should not reach anything behind the UI.
  bool PointerDown(int id, Vec2 pixel);
  bool PointerMove(int id, Vec2 pixel);
  bool PointerUp(int id, Vec2 pixel);
  /// Mouse wheel over a pixel; positive `notches` scroll towards the top.
  bool PointerWheel(Vec2 pixel, float notches);
  /// Ends every press without a click (focus lost, pause).
  void CancelPointers();

  /// Frees the textures the UI made for a renderer; call before destroying that renderer.
  static void ReleaseRenderer(SDL_Renderer* renderer);

private:
  struct Pointer {
    int id = 0;
    bool down = false;
    bool dragging = false;
    Ref<UiElement> press;
    Ref<UiElement> drag;
    Vec2 pressPosition{0};
    Vec2 last{0};
  };
  static constexpr int MaxPointers = 10;
  Pointer* FindPointer(int id);
  UiElement* FindHandler(UiElement* hit, bool drag) const;
  void BeginDrag(Pointer& p, Vec2 position);

  Vec2 _screen{540, 960};
  Vec4 _insets{0}; // left, top, right, bottom
  Pointer _pointers[MaxPointers];
};

} // namespace engine
