#pragma once
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlTextureQueue.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// The UI over a GL frame: every sink call of the frame is recorded as tinted, textured
/// triangles in one vertex list, then drawn in order in as few calls as textures and clips
/// allow (a scissor for each clip). The pictures are the UI's own cached textures, sent to GL the
/// first time each is drawn and deleted when the UI lets the texture go.
/// Needs a current context whose entry points are loaded into Gl().
class GlUiPass final : public UiSink, private UiTextureMirror {
public:
  GlUiPass();
  ~GlUiPass() override;
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  /// False when the shaders, buffers or the UI's texture maker could not be made (logged).
  bool Valid() const { return _program != 0 && _graphics != nullptr; }

  /// Starts recording a frame of width x height pixels.
  void Begin(int width, int height);
  /// The frame recorded becomes the one Draw draws (a frame handed over and not drawn is dropped).
  void HandOver();
  /// Draws the frame handed over last over the bound framebuffer, blended, and forgets it.
  void Draw();

  UiGraphics& Graphics() override { return *_graphics; }
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                int indexCount) override;
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, SDL_Color tint) override;
  void Fill(const SDL_FRect& rect, SDL_Color color) override;
  void SetClip(const SDL_Rect* clip) override;

  /// Of the last frame drawn: triangles' corners sent, draw calls made.
  size_t Vertices() const { return _lastVertices; }
  size_t DrawCalls() const { return _lastDrawCalls; }
  /// Pictures held in GL now.
  size_t Textures() const { return _textures.Made(); }

private:
  struct Vertex {
    float x, y, u, v;
    Uint8 color[4];
  };
  struct Batch {
    GlTextureQueue::Id texture; // 0: the white texel
    bool clipped;
    SDL_Rect clip; // GL's window coordinates, rows from the bottom
    GLint first;
    GLsizei count;
  };
  struct Mirror {
    GlTextureQueue::Id texture;
    int width;
    int height;
  };
  struct Recording {
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    int width = 0;
    int height = 0;
    void Clear() {
      vertices.clear();
      batches.clear();
    }
  };

  void Forget(SDL_Texture* texture) override;
  const Mirror* MirrorOf(SDL_Texture* texture);
  /// Starts a batch for `texture` unless the last one draws with it under the same clip.
  void Use(GlTextureQueue::Id texture);
  void Quad(GlTextureQueue::Id texture, const SDL_FRect& rect, float u0, float v0, float u1, float v1, SDL_Color color);

  GLuint _program = 0;
  GLint _size = -1;
  GLuint _vao = 0;
  GLuint _vbo = 0;
  size_t _capacity = 0;
  GLuint _white = 0;
  // Only a maker of textures: the UI's pictures are made for it, and GL copies their pixels.
  SDL_Surface* _makerSurface = nullptr;
  SDL_Renderer* _maker = nullptr;
  UiGraphics* _graphics = nullptr;

  // The recording side: the pictures it has asked GL for, and the frame being recorded.
  std::unordered_map<SDL_Texture*, Mirror> _mirrors;
  GlTextureQueue _textures;
  Recording _recording;
  // The drawing side.
  Recording _drawing;
  bool _clipped = false;
  bool _clipEmpty = false;
  SDL_Rect _clip{};
  size_t _lastVertices = 0;
  size_t _lastDrawCalls = 0;
  bool _warnedForeign = false;
};

} // namespace engine
