#pragma once
#include "engine/core/Math.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/WorldPass.h"
#include "engine/render/gl/FlatMesh.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlTextureQueue.h"
#include "engine/render/gl/GlUiPass.h"

#include <SDL2/SDL.h>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Shape;
struct ShapeMesh;
class World;

/// Draws a world with GL into the framebuffer bound at the time of the call: the world's shapes
/// with a depth buffer, each distinct mesh once in a vertex buffer and every shape that uses it
/// as an instance, each face lit by the one sun once (faces that cannot face the eye from where
/// it lies are not sent); then billboards, blended and hidden by what stands in front of them;
/// then the UI hooks and the debug overlay, recorded as textured quads and drawn over the world
/// in order (GlUiPass).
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
  /// The same frame in halves, over two sets of lists. Prepare reads the scene (the shapes, the
  /// UI hooks, the overlay) into the renderer's own lists and makes no GL call, so it may run on
  /// another thread than the context's. HandOver passes the lists prepared to Submit (neither
  /// may run meanwhile). Submit sends the lists handed over to GL and reads nothing of the
  /// scene, so one frame may be prepared while the one before it is submitted. A frame handed
  /// over and not submitted is dropped at the next hand-over.
  void Prepare(int width, int height, const World& world, const Camera* camera = nullptr);
  void HandOver();
  void Submit();
  /// Whether the lists handed over (not yet submitted) were prepared for this size.
  bool HandedOver(int width, int height) const;

  /// Copies the bound framebuffer into `out` (RGBA32, the frame's size), top row first.
  static void ReadFrame(SDL_Surface& out);

  void SetClearColor(const Vec4& color) { _clear = color; }
  /// Round shapes small on screen are drawn with coarser meshes of the same shape (on by
  /// default); off, everything is drawn at its finest, as the software pass draws it.
  void SetCoarserMeshes(bool on) { _coarserMeshes = on; }
  /// A shape's faces that point away from the eye wherever it lies in the band it is seen from
  /// are not sent (on by default); off, every face goes to GL to be culled there. The picture is
  /// the same either way.
  void SetAwayFacesKept(bool on) { _awayFacesKept = on; }
  DebugOverlay& Overlay() { return _overlay; }
  /// Of the last frame prepared.
  const WorldPassStats& Stats() const { return _stats; }
  /// Triangles the last frame's world sent to GL, after the faces turned away were left out.
  size_t TrianglesSent() const { return _trianglesSent; }
  /// The UI of the last frame: corners of its triangles and the draw calls they took.
  size_t UiVertices() const { return _ui ? _ui->Vertices() : 0; }
  size_t UiDrawCalls() const { return _ui ? _ui->DrawCalls() : 0; }
  /// The UI's pictures held as GL textures now.
  size_t UiTextures() const { return _ui ? _ui->Textures() : 0; }

private:
  struct MeshBuffer {
    GLuint vbo = 0;
    GLuint ibo = 0;
    // Every face first, then the faces that can be seen from each band of the eye's elevation.
    std::array<IndexRange, FacingBands + 1> ranges{};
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
    uint8_t facing; // the range of the mesh's faces drawn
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
    GlTextureQueue::Id texture; // 0: plain white
    GLint first;
    GLsizei count;
  };
  static constexpr int SpriteSizeClasses = 8;
  struct Frame;
  struct Lists;

  bool MakeProgram();
  const MeshBuffer& BufferFor(const ShapeMesh& mesh);
  void Collect(const World& world, Lists& l);
  void DrawWorld(const Lists& l);
  void DrawRun(const Item& first, GLsizei instances, GLintptr offset);
  void PrepareSprites(Lists& l);
  void DrawSprites(const Lists& l);
  GlTextureQueue::Id SpriteTexture(const std::string& name, float pixelSize);
  /// Sends `bytes` of `data` to the array buffer bound now, growing the buffer (doubling) only
  /// when it is too small, so a steady frame reallocates nothing.
  static void UploadGrowing(size_t& capacity, const void* data, size_t bytes);
  void RecordUi(int width, int height, const Camera* camera);

  GLuint _program = 0;
  GLint _viewProjection = -1;
  GLint _sun = -1;
  GLint _light = -1;
  GLint _eye = -1;
  GLuint _spriteProgram = 0;
  GLint _spriteViewProjection = -1;
  GLuint _vao = 0;
  GLuint _spriteVao = 0;
  GLuint _instanceVbo = 0;
  size_t _instanceCapacity = 0;
  GLuint _spriteVbo = 0;
  size_t _spriteCapacity = 0;
  GLuint _white = 0;
  std::unique_ptr<GlUiPass> _ui;

  // The submitting side's own.
  std::unordered_map<const ShapeMesh*, MeshBuffer> _meshes;
  std::vector<FlatVertex> _scratch;
  std::vector<uint32_t> _indices;
  // The preparing side's own.
  std::vector<Instance> _instances;
  std::vector<SpriteItem> _sprites;
  std::unordered_map<std::string, std::array<GlTextureQueue::Id, SpriteSizeClasses>> _spriteTextures;
  WorldPassStats _stats;
  size_t _trianglesSent = 0;
  DebugOverlay _overlay;
  // Billboard pictures: asked for by the preparing side, made by the submitting one.
  GlTextureQueue _textures;
  std::unique_ptr<Lists> _prepared;  // filled by Prepare
  std::unique_ptr<Lists> _submitted; // handed over, read by Submit
  Vec4 _clear{0.10f, 0.11f, 0.13f, 1.0f};
  bool _coarserMeshes = true;
  bool _awayFacesKept = false;
};

} // namespace engine
