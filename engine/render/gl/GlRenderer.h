#pragma once
#include "engine/core/Math.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/WorldPass.h"
#include "engine/render/gl/FlatMesh.h"
#include "engine/render/gl/GlApi.h"

#include <SDL2/SDL.h>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Shape;
struct ShapeMesh;
class World;

/// Draws a world with GL into the framebuffer bound at the time of the call: the world's shapes
/// with a depth buffer, each distinct mesh once in a vertex buffer and every shape that uses it
/// as an instance, each face lit by the one sun once; then billboards, blended and hidden by what
/// stands in front of them; then the UI hooks and the debug overlay, which draw through an SDL
/// software renderer into a layer laid over the world where it holds something.
/// Draws the same shapes as the software WorldPass; shapes with an order other than 0 keep
/// its painter's order (ground first, overlays last), order 0 uses the depth buffer.
/// Needs a current context whose entry points are loaded into Gl().
class GlRenderer {
public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// False when the shaders or buffers could not be made (the reason is logged).
  bool Valid() const { return _program != 0; }
  /// One frame of width x height pixels through `camera` (Camera::Main() when null).
  void Render(int width, int height, const World& world, const Camera* camera = nullptr);

  /// Copies the bound framebuffer into `out` (RGBA32, the frame's size), top row first.
  static void ReadFrame(SDL_Surface& out);

  void SetClearColor(const Vec4& color) { _clear = color; }
  /// Round shapes small on screen are drawn with coarser meshes of the same shape (on by
  /// default); off, everything is drawn at its finest, as the software pass draws it.
  void SetCoarserMeshes(bool on) { _coarserMeshes = on; }
  DebugOverlay& Overlay() { return _overlay; }
  const WorldPassStats& Stats() const { return _stats; }
  /// Tiles of the UI layer (64 pixels square) sent to its texture in the last frame, and those
  /// that held something and were laid over the world.
  size_t LayerTilesSent() const { return _layerTilesSent; }
  size_t LayerTilesDrawn() const { return _layerTilesDrawn; }

private:
  struct MeshBuffer {
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;
  };
  struct Instance {
    float model[12]; // rows of an affine matrix
    float color[4];
  };
  struct Item {
    const ShapeMesh* mesh;
    uint64_t key; // draw order
    uint32_t instance;
    bool mirrored;
    bool blended;
  };
  struct SpriteItem {
    const Shape* shape;
    float depth;
  };
  struct SpriteVertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  struct SpriteRun {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  static constexpr int SpriteSizeClasses = 8;
  struct Frame;

  bool MakeProgram();
  const MeshBuffer& BufferFor(const ShapeMesh& mesh);
  void Collect(const World& world, const Frame& f);
  void DrawWorld(const Frame& f);
  void DrawRun(const Item& first, GLsizei instances, GLintptr offset);
  void PrepareSprites(const Frame& f);
  void DrawSprites(const Frame& f);
  GLuint SpriteTexture(const std::string& name, float pixelSize);
  static GLuint MakeTexture(int width, int height, const void* rgba);
  /// Sends `bytes` of `data` to the array buffer bound now, growing the buffer (doubling) only
  /// when it is too small, so a steady frame reallocates nothing.
  static void UploadGrowing(size_t& capacity, const void* data, size_t bytes);
  void StartLayer(int width, int height, const Camera* camera);
  void FinishLayer();
  void UiThreadLoop();
  void DrawLayerContents(int width, int height, const Camera* camera);
  void DrawLayer(int width, int height);
  void ClearLayer();
  bool EnsureLayer(int width, int height);
  void FindLayerChanges(int width, int height);
  void UploadLayerChanges();
  void FreeLayer();

  GLuint _program = 0;
  GLint _viewProjection = -1;
  GLint _sun = -1;
  GLint _light = -1;
  GLint _eye = -1;
  GLuint _layerProgram = 0;
  GLint _layerSize = -1;
  GLuint _spriteProgram = 0;
  GLint _spriteViewProjection = -1;
  GLuint _vao = 0;
  GLuint _layerVao = 0;
  GLuint _spriteVao = 0;
  GLuint _instanceVbo = 0;
  size_t _instanceCapacity = 0;
  GLuint _layerVbo = 0;
  size_t _layerCapacity = 0;
  GLuint _spriteVbo = 0;
  size_t _spriteCapacity = 0;
  GLuint _layerTexture = 0;
  GLuint _white = 0;
  SDL_Surface* _layer = nullptr;
  SDL_Renderer* _layerRenderer = nullptr;

  std::unordered_map<const ShapeMesh*, MeshBuffer> _meshes;
  std::vector<FlatVertex> _scratch;
  std::vector<uint32_t> _indices;
  std::vector<Item> _items;
  std::vector<Instance> _instances;
  std::vector<Instance> _ordered;
  std::vector<SpriteItem> _sprites;
  std::vector<SpriteVertex> _spriteVertices;
  std::vector<SpriteRun> _spriteRuns;
  std::unordered_map<std::string, std::array<GLuint, SpriteSizeClasses>> _spriteTextures;
  std::vector<Uint8> _uploaded;   // the UI layer as its texture holds it
  std::vector<Uint8> _tileFilled; // per layer tile: held something in the last frame
  std::vector<float> _layerCorners;
  std::vector<SDL_Rect> _layerSends; // runs of changed tiles to send
  // The UI layer is drawn on this thread while the world goes to GL on the caller's.
  std::thread _uiThread;
  std::mutex _uiMutex;
  std::condition_variable _uiWake;
  bool _uiPending = false;
  bool _uiQuit = false;
  std::exception_ptr _uiFailure;
  int _uiWidth = 0;
  int _uiHeight = 0;
  const Camera* _uiCamera = nullptr;
  int _tilesX = 0;
  int _tilesY = 0;
  size_t _layerTilesSent = 0;
  size_t _layerTilesDrawn = 0;
  WorldPassStats _stats;
  DebugOverlay _overlay;
  Vec4 _clear{0.10f, 0.11f, 0.13f, 1.0f};
  bool _coarserMeshes = true;
};

} // namespace engine
