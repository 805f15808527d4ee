#pragma once
#include <SDL2/SDL.h>

namespace engine {

class UiGraphics;

/// Where the UI's pictures go: blended triangles, tinted copies and fills in window pixels,
/// under an optional clip. One implementation draws straight away with an SDL renderer; the GL
/// window records them and draws them all after the world. Textures come from Graphics(), so a
/// sink can find the pixels behind every texture it is given.
class UiSink {
public:
  virtual ~UiSink();
  /// The textures of the UI for this sink.
  virtual UiGraphics& Graphics() = 0;
  /// The SDL renderer when the sink draws through one straight away, else null. Only for
  /// drawing that is cheaper one SDL call at a time (debug lines); everything else goes through
  /// the calls below so that every sink draws it.
  virtual SDL_Renderer* Renderer() const { return nullptr; }
  /// Triangles in pixels (indices into `vertices`), with `texture` sampled at the vertices'
  /// coordinates (null: plain colour). Blended.
  virtual void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                        int indexCount) = 0;
  /// `texture` (its part `source`, all of it when null) over a pixel rectangle, tinted, blended.
  virtual void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint) = 0;
  /// A rectangle of one colour, blended.
  virtual void Fill(const SDL_FRect& rect, SDL_Color color) = 0;
  /// Restricts what follows to a pixel rectangle; null lifts the restriction.
  virtual void SetClip(const SDL_Rect* clip) = 0;
};

/// Draws the UI with an SDL renderer as each call comes (the software window and screenshots).
class SdlUiSink final : public UiSink {
public:
  explicit SdlUiSink(SDL_Renderer* renderer);
  UiGraphics& Graphics() override { return _graphics; }
  SDL_Renderer* Renderer() const override { return _renderer; }
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                int indexCount) override;
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint) override;
  void Fill(const SDL_FRect& rect, SDL_Color color) override;
  void SetClip(const SDL_Rect* clip) override;

private:
  SDL_Renderer* _renderer;
  UiGraphics& _graphics;
};

} // namespace engine
