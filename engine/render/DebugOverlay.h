#pragma once
#include "engine/core/Math.h"

#include <SDL2/SDL.h>
#include <string>
#include <vector>

namespace engine {

class Camera;
class UiSink;

/// The F3 overlay: frames per second and frame cost in the corner, and the DebugDraw lines
/// projected through the camera. Off by default.
class DebugOverlay {
public:
  DebugOverlay();
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  bool Visible() const { return _visible; }
  /// Also switches DebugDraw on or off, so line producers only work while it is seen.
  void SetVisible(bool visible);
  void Toggle() { SetVisible(!_visible); }

  /// One finished frame: its real length and the time spent stepping and drawing it (ms).
  void RecordFrame(float realSeconds, float costMs);
  float Fps() const { return _fps; }
  float FrameMs() const { return _frameMs; }
  /// The text of the corner readout, e.g. "60 fps  2.1 ms".
  const std::string& Text() const { return _text; }

  /// Asks the line sources for their lines while the overlay is shown (the renderers, before
  /// their UI hooks).
  void Collect();
  /// Draws the lines (when a camera is given) and the readout.
  void Draw(UiSink& sink, const Camera* camera, int width, int height);
  /// What the overlay itself cost, on average over the frames it was shown: collecting and
  /// drawing its lines and readout, milliseconds of the processor (a renderer on a graphics card
  /// may rasterise later). 0 when it was never shown.
  double OwnMsPerFrame() const { return _ownFrames > 0 ? _ownMs / static_cast<double>(_ownFrames) : 0; }
  long ShownFrames() const { return _ownFrames; }

private:
  void DrawLines(UiSink& sink, const Camera& camera, int width, int height);
  void DrawReadout(UiSink& sink);

  bool _visible = false;
  float _fps = 0;
  float _frameMs = 0;
  float _windowSeconds = 0;
  int _windowFrames = 0;
  float _windowCost = 0;
  std::string _text;
  int _textW = 0; // of the readout last drawn
  int _textH = 0;
  double _ownMs = 0;
  long _ownFrames = 0;
  std::vector<SDL_Vertex> _lineVertices;
  std::vector<int> _lineIndices;
  SDL_Renderer* _linesOwner = nullptr;
  bool _linesAsQuads = true;
};

} // namespace engine
