#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/UiDrawHook.h"
#include "engine/render/gl/FlatMesh.h"
#include "engine/render/gl/GlResources.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/VectorSprite.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

namespace {
// Attribute slots: the mesh's position and face normal, then the instance's model matrix (three
// rows) and colour.
constexpr GLuint PositionSlot = 0, ModelSlot = 1, ColorSlot = 4, NormalSlot = 5;

// Faces are flat and lit once, at the corner that closes them (its normal is the face's), and
// that colour is held across the face: a CPU rasteriser then shades each pixel for nothing more
// than its colour, and its corners stay shared between faces. Normals go through the cofactors
// of the model's rows, right under any scale; turned toward the eye, the normal is the outward
// one of a front face and the lit side of a two-sided one's back, whatever the scale's sign.
const char* const WorldVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aModel0; // the model matrix's rows: its last row is always (0, 0, 0, 1)
in vec4 aModel1;
in vec4 aModel2;
in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uSun;
uniform vec3 uLight; // ambient, diffuse, sky
uniform vec3 uEye;
flat out vec4 vColor;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
  vec3 r0 = aModel0.xyz, r1 = aModel1.xyz, r2 = aModel2.xyz;
  vec3 n = vec3(dot(cross(r1, r2), aNormal), dot(cross(r2, r0), aNormal), dot(cross(r0, r1), aNormal));
  if (dot(n, uEye - world) < 0.0) n = -n;
  float inv = inversesqrt(max(dot(n, n), 1e-30)); // a degenerate n is lit by ambient alone
  float lambert = max(0.0, -dot(n, uSun)) * inv;
  float sky = max(0.0, n.y) * inv;
  vColor = vec4(clamp(aColor.rgb * (uLight.x + uLight.y * lambert + uLight.z * sky), 0.0, 1.0), aColor.a);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const WorldFragment = R"(
flat in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Billboards in the world pass: tested against the depth of what stands in front of them.
const char* const SpriteVertexSource = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr size_t FlushTriangles = 8000;
constexpr GLuint SpritePositionSlot = 0, SpriteUvSlot = 1, SpriteColorSlot = 2;

// The camera's projection maps depth to 0..w; GL clips -w..w, so the near plane is moved there.
Mat4 ToGlDepth(const Mat4& projection) {
  // Matrices are indexed column first, so these two entries make z' = 2z - w: depth 0 becomes -w
  // and depth w stays w.
  Mat4 c(1.0f);
  c[2][2] = 2.0f;
  c[3][2] = -1.0f;
  return c * projection;
}

// A float's order as an unsigned integer (negative values below positive ones).
uint32_t Ordered(float v) {
  // Setting the sign bit lifts positive values above negative ones; inverting negative ones
  // reverses their order, since a larger magnitude means a smaller number. 1.0 gives 0xBF800000,
  // -1.0 gives 0x407FFFFF and -2.0 gives 0x3FFFFFFF.
  uint32_t bits = std::bit_cast<uint32_t>(v);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Draw order: by the shape's order, then by phase (painter's, opaque, translucent, painter's),
// then far first where blending or painting needs it, else by mesh to draw instances together.
enum Phase : uint64_t { PaintedBelow = 0, Opaque = 1, Translucent = 2, PaintedAbove = 3 };

// Order fills bits 48 to 63, phase sits from bit 32 and the rest fills the low 32 bits. The offset
// makes negative orders sort first: -1 becomes 0x7FFF, 0 becomes 0x8000. Clamping keeps an extreme
// order from wrapping to the other end.
uint64_t Key(int order, Phase phase, uint32_t rest) {
  const uint64_t o = static_cast<uint64_t>(static_cast<uint16_t>(std::clamp(order, -32768, 32767) + 32768));
  return (o << 48) | (static_cast<uint64_t>(phase) << 32) | rest;
}

// Vertex attributes in a bound buffer are addressed by offsets passed as pointers.
const void* BufferOffset(GLintptr offset) {
  return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}

Phase PhaseOf(uint64_t key) { return static_cast<Phase>((key >> 32) & 3u); }

// The range of a mesh's faces to send for a shape drawn by `model`, seen from `eye`: 1 + the band
// the eye lies in from the shape, 0 (every face) for a shape flattened to nothing. A mesh that
// turns onto itself is turned in `model` to bring the eye into the wedge its bands were cut for;
// it covers the same pixels as before.
uint8_t FacingRange(const ShapeMesh& mesh, Mat4& model, const Vec3& eye) {
  const glm::mat3 linear(model);
  const float determinant = glm::determinant(linear);
  if (!(std::abs(determinant) > 0) || !std::isfinite(determinant)) return 0;
  Vec3 local = glm::inverse(linear) * (eye - Vec3(model[3]));
  if (const int steps = FacingTurn(local, mesh.turns); steps != 0) {
    const float angle = 2.0f * glm::pi<float>() * static_cast<float>(steps) / static_cast<float>(mesh.turns);
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 turn(1.0f);
    turn[0][0] = c, turn[0][2] = s, turn[2][0] = -s, turn[2][2] = c;
    model = model * turn;
    local = Vec3(c * local.x + s * local.z, local.y, c * local.z - s * local.x);
  }
  return static_cast<uint8_t>(1 + FacingBand(local));
}

} // namespace

struct GlRenderer::Frame {
  Mat4 view;
  Mat4 viewProjection; // the camera's own (depth 0..w), for culling and billboards
  Mat4 glViewProjection;
  Frustum frustum;
  Vec3 right;
  Vec3 up;
  Vec3 eye;
  float width;
  float height;
  Vec4 depthRow;       // the view matrix's row that gives the distance in front of the eye
  float pixelsPerUnit; // on screen, of something one unit in front of the eye
  float Depth(const Vec3& p) const { return glm::dot(Vec3(depthRow), p) + depthRow.w; }
};

// What one frame draws: filled by Prepare, read by Submit once handed over.
struct GlRenderer::Lists {
  Frame frame;
  bool hasCamera = false;
  int width = 0; // 0: nothing to draw
  int height = 0;
  std::vector<Item> items;
  std::vector<Instance> ordered;
  std::vector<SpriteVertex> spriteVertices;
  std::vector<SpriteRun> spriteRuns;

  Lists() {
    items.reserve(2048);
    ordered.reserve(2048);
    spriteVertices.reserve(256 * 6);
  }
};

GlRenderer::GlRenderer() : _prepared(std::make_unique<Lists>()), _submitted(std::make_unique<Lists>()) {
  _instances.reserve(2048);
  _sprites.reserve(256);
  if (!MakeProgram()) return;
  GlApi& gl = Gl();
  gl.glGenVertexArrays(1, &_vao);
  gl.glGenVertexArrays(1, &_spriteVao);
  gl.glGenBuffers(1, &_instanceVbo);
  gl.glGenBuffers(1, &_spriteVbo);
  // A plain billboard samples this and keeps its colour.
  const Uint8 white[4] = {255, 255, 255, 255};
  _white = MakeGlTexture(1, 1, 0, white, GL_LINEAR);
  _ui = std::make_unique<GlUiPass>();
  if (!_ui->Valid()) {
    Log::Error("The GL window draws no UI: its pass could not be made.");
    _ui.reset();
  }
}

GlRenderer::~GlRenderer() {
  _ui.reset();
  if (!_program) return;
  GlApi& gl = Gl();
  for (auto& [mesh, buffer] : _meshes) {
    gl.glDeleteBuffers(1, &buffer.vbo);
    gl.glDeleteBuffers(1, &buffer.ibo);
  }
  for (GLuint b : {_instanceVbo, _spriteVbo}) gl.glDeleteBuffers(1, &b);
  gl.glDeleteTextures(1, &_white);
  for (GLuint v : {_vao, _spriteVao}) gl.glDeleteVertexArrays(1, &v);
  gl.glDeleteProgram(_program);
  gl.glDeleteProgram(_spriteProgram);
}

bool GlRenderer::MakeProgram() {
  GlApi& gl = Gl();
  _program = LinkGlProgram("world", WorldVertex, WorldFragment,
                           {{PositionSlot, "aPosition"},
                            {NormalSlot, "aNormal"},
                            {ModelSlot + 0, "aModel0"},
                            {ModelSlot + 1, "aModel1"},
                            {ModelSlot + 2, "aModel2"},
                            {ColorSlot, "aColor"}});
  _spriteProgram =
      LinkGlProgram("billboard", SpriteVertexSource, GlTintedTextureFragment,
                    {{SpritePositionSlot, "aPosition"}, {SpriteUvSlot, "aUv"}, {SpriteColorSlot, "aColor"}});
  if (!_program || !_spriteProgram) {
    for (GLuint p : {_program, _spriteProgram})
      if (p) gl.glDeleteProgram(p);
    _program = _spriteProgram = 0;
    return false;
  }
  _spriteViewProjection = gl.glGetUniformLocation(_spriteProgram, "uViewProjection");
  gl.glUseProgram(_spriteProgram);
  gl.glUniform1i(gl.glGetUniformLocation(_spriteProgram, "uImage"), 0);
  _viewProjection = gl.glGetUniformLocation(_program, "uViewProjection");
  _sun = gl.glGetUniformLocation(_program, "uSun");
  _light = gl.glGetUniformLocation(_program, "uLight");
  _eye = gl.glGetUniformLocation(_program, "uEye");
  return true;
}

const GlRenderer::MeshBuffer& GlRenderer::BufferFor(const ShapeMesh& mesh) {
  auto it = _meshes.find(&mesh);
  if (it != _meshes.end()) return it->second;
  BuildFlatMesh(mesh, _scratch, _indices);
  MeshBuffer buffer;
  buffer.ranges.fill({0, static_cast<uint32_t>(_indices.size())});
  if (!mesh.twoSided) {
    const auto bands = AppendFacingSets(mesh, _indices);
    std::copy(bands.begin(), bands.end(), buffer.ranges.begin() + 1);
  }
  buffer.twoSided = mesh.twoSided;
  GlApi& gl = Gl();
  gl.glGenBuffers(1, &buffer.vbo);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
  gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(FlatVertex)), _scratch.data(),
                  GL_STATIC_DRAW);
  gl.glGenBuffers(1, &buffer.ibo);
  gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.ibo);
  gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)), _indices.data(),
                  GL_STATIC_DRAW);
  return _meshes.emplace(&mesh, buffer).first->second;
}

void GlRenderer::Render(int width, int height, const World& world, const Camera* camera) {
  Prepare(width, height, world, camera);
  HandOver();
  Submit();
}

// Runs on whichever thread steps the world: no GL call here, only the renderer's own lists and
// what it asks of GL for later (textures through the queue).
void GlRenderer::Prepare(int width, int height, const World& world, const Camera* camera) {
  Lists& l = *_prepared;
  l.width = l.height = 0;
  if (!_program || width <= 0 || height <= 0) return;
  if (!camera) camera = Camera::Main();
  _stats = {};
  _sprites.clear();
  l.spriteVertices.clear();
  l.spriteRuns.clear();

  Frame& f = l.frame;
  f = Frame{};
  l.hasCamera = camera != nullptr;
  if (camera) {
    const Transform& ct = camera->GetTransform();
    f.view = camera->View();
    const Mat4 projection = camera->ProjectionFor(static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    f.viewProjection = projection * f.view;
    f.glViewProjection = ToGlDepth(projection) * f.view;
    f.frustum = Frustum::FromViewProjection(f.viewProjection);
    f.right = ct.Right();
    f.up = ct.Up();
    f.eye = ct.Position();
    f.width = static_cast<float>(width);
    f.height = static_cast<float>(height);
    f.depthRow = Vec4(f.view[0][2], f.view[1][2], f.view[2][2], f.view[3][2]);
    f.pixelsPerUnit = 0.5f * f.height * projection[1][1];
    Collect(world, l);
    PrepareSprites(l);
  }
  RecordUi(width, height, camera);
  l.width = width;
  l.height = height;
}

void GlRenderer::HandOver() {
  std::swap(_prepared, _submitted);
  _prepared->width = _prepared->height = 0;
  _textures.HandOver();
  if (_ui) _ui->HandOver();
}

bool GlRenderer::HandedOver(int width, int height) const {
  return _submitted->width == width && _submitted->height == height;
}

void GlRenderer::Submit() {
  Lists& l = *_submitted;
  if (l.width <= 0 || l.height <= 0) return;
  GlApi& gl = Gl();
  _textures.MakeRequested();
  gl.glViewport(0, 0, l.width, l.height);
  gl.glDepthMask(GL_TRUE);
  gl.glClearColor(_clear.r, _clear.g, _clear.b, 1.0f);
  gl.glClearDepthf(1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _trianglesSent = 0;
  if (l.hasCamera) {
    DrawWorld(l);
    DrawSprites(l);
    // A CPU rasteriser starts on the world's tiles at a flush: they fill on its threads while
    // the UI's vertices are sent.
    gl.glFlush();
  }
  if (_ui) _ui->Draw();
  _textures.DeleteReleased();
  l.width = l.height = 0;
}

// The UI hooks and the overlay record into the pass, which draws it all over the world.
void GlRenderer::RecordUi(int width, int height, const Camera* camera) {
  _overlay.Collect();
  if (_ui) {
    _ui->Begin(width, height);
    // By index: a hook may remove itself (or another) while drawing.
    const auto& hooks = RenderHooks::UiHooks();
    for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->DrawUi(*_ui, width, height);
    _overlay.Draw(*_ui, camera, width, height);
    _ui->Graphics().EndFrame();
  }
  DebugDraw::Clear();
}

void GlRenderer::Collect(const World& world, Lists& l) {
  const Frame& f = l.frame;
  l.items.clear();
  _instances.clear();
  for (const Shape* s : Shape::Live(&world)) {
    if (!s->IsActiveAndEnabled() || s->color.a <= 0) continue;
    const Mat4 model = s->ModelMatrix();
    Vec3 lo, hi;
    s->WorldBounds(model, lo, hi);
    if (!f.frustum.Intersects(lo, hi)) {
      ++_stats.culled;
      continue;
    }
    ++_stats.shapes;
    if (s->kind == ShapeKind::Sprite) {
      _sprites.push_back({s, f.Depth(Vec3(model[3]))});
      continue;
    }
    const ShapeMesh* finest = s->Mesh();
    if (!finest) continue;
    const float depth = f.Depth(Vec3(model * Vec4((finest->boundsMin + finest->boundsMax) * 0.5f, 1.0f)));
    // A crowd far off or seen small is cut more coarsely: its outline stays within a fraction
    // of a pixel of the finest one's, and the CPU rasteriser shades far fewer corners.
    const ShapeMesh* mesh = finest;
    if (_coarserMeshes && finest->roundRadius > 0 && depth > 0) {
      const float scale =
          std::sqrt(std::max(glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[2]), Vec3(model[2]))));
      mesh = &finest->ForScreenRadius(finest->roundRadius * scale * f.pixelsPerUnit / depth);
    }
    const Vec4 color = s->DrawColor(); // a hit flash shows here as in the software path
    const bool translucent = color.a < 1.0f;
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    // Faces that cannot face the eye would cost the driver as much as half of those it draws.
    Mat4 drawn = model;
    const uint8_t facing = _awayFacesKept || mesh->twoSided ? 0 : FacingRange(*mesh, drawn, f.eye);
    const uint32_t farFirst = ~Ordered(depth);
    uint64_t key;
    if (s->order < 0)
      key = Key(s->order, PaintedBelow, farFirst);
    else if (s->order > 0)
      key = Key(s->order, PaintedAbove, farFirst);
    else if (translucent)
      key = Key(0, Translucent, farFirst);
    else // grouped by mesh to draw instances together, near first within a mesh so that hidden
         // pixels fail the depth test before they are shaded
      key = Key(0, Opaque,
                (mesh->id & 0xfffu) << 20 | (mirrored ? 1u << 19 : 0u) | static_cast<uint32_t>(facing) << 16 |
                    Ordered(depth) >> 16);
    Instance inst;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) inst.model[row * 4 + col] = drawn[col][row];
    std::memcpy(inst.color, &color[0], sizeof inst.color);
    l.items.push_back({mesh, key, static_cast<uint32_t>(_instances.size()), facing, mirrored, translucent});
    _instances.push_back(inst);
    _stats.triangles += static_cast<int>(mesh->triangles.size());
  }
  std::sort(l.items.begin(), l.items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  l.ordered.clear();
  for (const Item& item : l.items) l.ordered.push_back(_instances[item.instance]);
}

void GlRenderer::DrawWorld(const Lists& l) {
  const std::vector<Item>& items = l.items;
  const Frame& f = l.frame;
  if (items.empty()) return;
  GlApi& gl = Gl();
  gl.glBindVertexArray(_vao);
  gl.glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  UploadGrowing(_instanceCapacity, l.ordered.data(), l.ordered.size() * sizeof(Instance));

  gl.glUseProgram(_program);
  gl.glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &f.glViewProjection[0][0]);
  const Vec3 sun = Lighting::SunDirection();
  gl.glUniform3f(_sun, sun.x, sun.y, sun.z);
  gl.glUniform3f(_light, Lighting::Ambient, Lighting::Diffuse, Lighting::Sky);
  gl.glUniform3f(_eye, f.eye.x, f.eye.y, f.eye.z);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glDepthFunc(GL_LESS);

  size_t start = 0, sinceFlush = 0;
  int phase = -1, blending = -1;
  for (size_t i = 1; i <= items.size(); ++i) {
    const Item& first = items[start];
    if (i < items.size() && items[i].mesh == first.mesh && items[i].facing == first.facing &&
        items[i].mirrored == first.mirrored && items[i].blended == first.blended &&
        PhaseOf(items[i].key) == PhaseOf(first.key) && (items[i].key >> 48) == (first.key >> 48))
      continue;
    const int p = static_cast<int>(PhaseOf(first.key));
    if (p != phase) {
      phase = p;
      // Painted orders draw over what came before, as the software pass does; order 0 is
      // resolved by depth, translucent shapes test against it without writing.
      if (p == Opaque || p == Translucent)
        gl.glEnable(GL_DEPTH_TEST);
      else
        gl.glDisable(GL_DEPTH_TEST);
      gl.glDepthMask(p == Opaque ? GL_TRUE : GL_FALSE);
    }
    // Painted shapes blend only where they are see-through: an opaque one (the ground under
    // everything) then costs a CPU rasteriser no read of what lies below it.
    if (static_cast<int>(first.blended) != blending) {
      blending = first.blended ? 1 : 0;
      if (first.blended)
        gl.glEnable(GL_BLEND);
      else
        gl.glDisable(GL_BLEND);
    }
    // A CPU rasteriser bins everything sent before it fills a tile: flushing every few
    // thousand triangles lets its threads fill the first ones while the rest are binned here.
    const size_t faces = BufferFor(*first.mesh).ranges[first.facing].count / 3;
    const size_t perInstance = std::max<size_t>(faces, 1);
    const size_t pieceSize = std::max<size_t>(FlushTriangles / perInstance, 1);
    for (size_t piece = start; piece < i; piece += pieceSize) {
      const size_t count = std::min(pieceSize, i - piece);
      DrawRun(first, static_cast<GLsizei>(count), static_cast<GLintptr>(piece * sizeof(Instance)));
      sinceFlush += count * perInstance;
      _trianglesSent += count * faces;
      if (sinceFlush >= FlushTriangles) {
        gl.glFlush();
        sinceFlush = 0;
      }
    }
    start = i;
  }
  gl.glDepthMask(GL_TRUE);
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_CULL_FACE);
  gl.glBindVertexArray(0);
}

void GlRenderer::DrawRun(const Item& first, GLsizei instances, GLintptr offset) {
  GlApi& gl = Gl();
  const MeshBuffer& mesh = BufferFor(*first.mesh);
  if (mesh.twoSided) {
    gl.glDisable(GL_CULL_FACE);
  } else {
    gl.glEnable(GL_CULL_FACE);
    gl.glCullFace(GL_BACK);
  }
  // Outward faces wind clockwise on screen through this left-handed view; a mirrored one the
  // other way round.
  gl.glFrontFace(first.mirrored ? GL_CCW : GL_CW);

  gl.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  gl.glEnableVertexAttribArray(PositionSlot);
  gl.glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                           BufferOffset(static_cast<GLintptr>(offsetof(FlatVertex, position))));
  gl.glEnableVertexAttribArray(NormalSlot);
  gl.glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                           BufferOffset(static_cast<GLintptr>(offsetof(FlatVertex, normal))));
  gl.glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  for (GLuint c = 0; c < 3; ++c) {
    gl.glEnableVertexAttribArray(ModelSlot + c);
    gl.glVertexAttribPointer(ModelSlot + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                             BufferOffset(offset + static_cast<GLintptr>(c * 4 * sizeof(float))));
    gl.glVertexAttribDivisor(ModelSlot + c, 1);
  }
  gl.glEnableVertexAttribArray(ColorSlot);
  gl.glVertexAttribPointer(ColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                           BufferOffset(offset + static_cast<GLintptr>(offsetof(Instance, color))));
  gl.glVertexAttribDivisor(ColorSlot, 1);
  const IndexRange& faces = mesh.ranges[first.facing];
  gl.glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(faces.count), GL_UNSIGNED_INT,
                             BufferOffset(static_cast<GLintptr>(faces.first * sizeof(uint32_t))), instances);
}

void GlRenderer::UploadGrowing(size_t& capacity, const void* data, size_t bytes) {
  GlApi& gl = Gl();
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// The drawing rasterised at the power of two above its size on screen (16 to 2048 pixels), as
// the UI's own copies are, so a far billboard does not sample a large picture. Rasterised here,
// off the submitting thread; only the copy into GL waits for Submit.
GlTextureQueue::Id GlRenderer::SpriteTexture(const std::string& name, float pixelSize) {
  const VectorSprite* sprite = SpriteSheet::Find(name);
  if (!sprite) return 0;
  int sizeClass = 0;
  for (float s = 16; s < pixelSize && sizeClass < SpriteSizeClasses - 1; s *= 2) ++sizeClass;
  auto it = _spriteTextures.find(name);
  if (it == _spriteTextures.end())
    it = _spriteTextures.emplace(name, std::array<GlTextureQueue::Id, SpriteSizeClasses>{}).first;
  GlTextureQueue::Id& texture = it->second[static_cast<size_t>(sizeClass)];
  if (texture) return texture;
  const float longest = static_cast<float>(16 << sizeClass);
  const float aspect = sprite->size.x / std::max(sprite->size.y, 1e-6f);
  const int w = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? longest : longest * aspect)));
  const int h = std::max(1, static_cast<int>(std::lround(aspect >= 1 ? longest / aspect : longest)));
  SDL_Surface* surface = sprite->Rasterize(w, h);
  if (!surface) return 0;
  texture = _textures.Request(w, h, surface->pitch / 4, surface->pixels, GL_LINEAR);
  SDL_FreeSurface(surface);
  return texture;
}

// Billboards face the camera and are drawn after the world, far ones first, blended and tested
// against the depth of the solid shapes, so a wall in front hides them. Their corners, pictures
// and colours are taken here, before any of them is sent.
void GlRenderer::PrepareSprites(Lists& l) {
  const Frame& f = l.frame;
  if (_sprites.empty()) return;
  std::sort(_sprites.begin(), _sprites.end(),
            [](const SpriteItem& a, const SpriteItem& b) { return a.depth > b.depth; });
  for (const SpriteItem& item : _sprites) {
    const Shape& shape = *item.shape;
    const Mat4 model = shape.ModelMatrix();
    const Vec3 centre(model[3]);
    const Vec3 halfRight = f.right * (shape.size.x * glm::length(Vec3(model[0])) * 0.5f);
    const Vec3 halfUp = f.up * (shape.size.y * glm::length(Vec3(model[1])) * 0.5f);
    const Vec3 corners[4] = {centre - halfRight + halfUp, centre + halfRight + halfUp, centre + halfRight - halfUp,
                             centre - halfRight - halfUp};
    // Its size on screen picks the picture's resolution; one behind the camera is not drawn.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    bool behind = false;
    for (const Vec3& c : corners) {
      const Vec4 clip = f.viewProjection * Vec4(c, 1.0f);
      if (clip.z < 0 || clip.w <= 1e-6f) behind = true;
      const float sx = (clip.x / clip.w * 0.5f + 0.5f) * f.width, sy = (0.5f - clip.y / clip.w * 0.5f) * f.height;
      x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
    }
    if (behind) continue;
    const GlTextureQueue::Id texture =
        shape.sprite.empty() ? 0 : SpriteTexture(shape.sprite, std::max(x1 - x0, y1 - y0));
    const SDL_Color tint = Lighting::Flat(shape.DrawColor());
    const float color[4] = {static_cast<float>(tint.r) / 255.0f, static_cast<float>(tint.g) / 255.0f,
                            static_cast<float>(tint.b) / 255.0f, static_cast<float>(tint.a) / 255.0f};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (l.spriteRuns.empty() || l.spriteRuns.back().texture != texture)
      l.spriteRuns.push_back({texture, static_cast<GLint>(l.spriteVertices.size()), 0});
    for (int i : {0, 1, 2, 0, 2, 3}) {
      SpriteVertex v{};
      std::memcpy(v.position, &corners[i][0], sizeof v.position);
      std::memcpy(v.uv, uv[i], sizeof v.uv);
      std::memcpy(v.color, color, sizeof v.color);
      l.spriteVertices.push_back(v);
    }
    l.spriteRuns.back().count += 6;
  }
}

void GlRenderer::DrawSprites(const Lists& l) {
  if (l.spriteVertices.empty()) return;
  const Frame& f = l.frame;
  GlApi& gl = Gl();
  gl.glBindVertexArray(_spriteVao);
  gl.glBindBuffer(GL_ARRAY_BUFFER, _spriteVbo);
  UploadGrowing(_spriteCapacity, l.spriteVertices.data(), l.spriteVertices.size() * sizeof(SpriteVertex));
  gl.glEnableVertexAttribArray(SpritePositionSlot);
  gl.glVertexAttribPointer(SpritePositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                           BufferOffset(offsetof(SpriteVertex, position)));
  gl.glEnableVertexAttribArray(SpriteUvSlot);
  gl.glVertexAttribPointer(SpriteUvSlot, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                           BufferOffset(offsetof(SpriteVertex, uv)));
  gl.glEnableVertexAttribArray(SpriteColorSlot);
  gl.glVertexAttribPointer(SpriteColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                           BufferOffset(offsetof(SpriteVertex, color)));
  gl.glUseProgram(_spriteProgram);
  gl.glUniformMatrix4fv(_spriteViewProjection, 1, GL_FALSE, &f.glViewProjection[0][0]);
  gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_LEQUAL);
  gl.glDepthMask(GL_FALSE);
  gl.glDisable(GL_CULL_FACE);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glActiveTexture(GL_TEXTURE0);
  for (const SpriteRun& run : l.spriteRuns) {
    const GLuint texture = run.texture ? _textures.Texture(run.texture) : 0;
    gl.glBindTexture(GL_TEXTURE_2D, texture ? texture : _white);
    gl.glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  gl.glDepthMask(GL_TRUE);
  gl.glDepthFunc(GL_LESS);
  gl.glDisable(GL_DEPTH_TEST);
  gl.glDisable(GL_BLEND);
  gl.glBindVertexArray(0);
}

void GlRenderer::ReadFrame(SDL_Surface& out) {
  GlApi& gl = Gl();
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.glReadPixels(0, 0, out.w, out.h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels);
  // GL's rows run bottom up.
  auto* pixels = static_cast<Uint8*>(out.pixels);
  const size_t row = static_cast<size_t>(out.w) * 4;
  std::vector<Uint8> swap(row);
  // Swaps rows from both ends inward; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
  // stays.
  for (int y = 0; y < out.h / 2; ++y) {
    Uint8* a = pixels + static_cast<size_t>(y) * out.pitch;
    Uint8* b = pixels + static_cast<size_t>(out.h - 1 - y) * out.pitch;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

} // namespace engine
