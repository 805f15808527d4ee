#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Frustum.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/UiDrawHook.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {

namespace {
// Attribute slots: the mesh's position and face normal, then the instance's model matrix
// (four columns) and colour.
constexpr GLuint PositionSlot = 0, NormalSlot = 1, ModelSlot = 2, ColorSlot = 6;

const char* const WorldVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec4 aColor;
uniform mat4 uViewProjection;
flat out vec3 vNormal;
flat out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 c0 = aModel0.xyz, c1 = aModel1.xyz, c2 = aModel2.xyz;
  // Normals go through the cofactor matrix: right under any scale, and a mirroring scale keeps
  // the face's outward side outward.
  float handed = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
  vNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal * handed;
  vColor = aColor;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const WorldFragment = R"(
uniform vec3 uSun;
uniform vec3 uLight; // ambient, diffuse, sky
flat in vec3 vNormal;
flat in vec4 vColor;
out vec4 oColor;
void main() {
  vec3 n = gl_FrontFacing ? vNormal : -vNormal;
  float len = length(n);
  float lambert = len > 0.0 ? max(0.0, -dot(n / len, uSun)) : 0.0;
  float sky = len > 0.0 ? max(0.0, n.y / len) : 0.0;
  oColor = vec4(clamp(vColor.rgb * (uLight.x + uLight.y * lambert + uLight.z * sky), 0.0, 1.0), vColor.a);
}
)";

const char* const LayerVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vUv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const LayerFragment = R"(
uniform sampler2D uLayer;
in vec2 vUv;
out vec4 oColor;
void main() { oColor = texture(uLayer, vUv); }
)";

// The camera's projection maps depth to 0..w; GL clips -w..w, so the near plane is moved there.
Mat4 ToGlDepth(const Mat4& projection) {
  Mat4 c(1.0f);
  c[2][2] = 2.0f;
  c[3][2] = -1.0f;
  return c * projection;
}

// A float's order as an unsigned integer (negative values below positive ones).
uint32_t Ordered(float v) {
  uint32_t bits = std::bit_cast<uint32_t>(v);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Draw order: by the shape's order, then by phase (painter's, opaque, translucent, painter's),
// then far first where blending or painting needs it, else by mesh to draw instances together.
enum Phase : uint64_t { PaintedBelow = 0, Opaque = 1, Translucent = 2, PaintedAbove = 3 };

uint64_t Key(int order, Phase phase, uint32_t rest) {
  const uint64_t o = static_cast<uint64_t>(static_cast<uint16_t>(std::clamp(order, -32768, 32767) + 32768));
  return (o << 48) | (static_cast<uint64_t>(phase) << 32) | rest;
}

// Vertex attributes in a bound buffer are addressed by offsets passed as pointers.
const void* BufferOffset(GLintptr offset) {
  return reinterpret_cast<const void*>(offset); // NOLINT(performance-no-int-to-ptr)
}

Phase PhaseOf(uint64_t key) { return static_cast<Phase>((key >> 32) & 3u); }

GLuint Compile(GLenum type, const char* body) {
  GlApi& gl = Gl();
  const std::string source =
      std::string(gl.desktop ? "#version 330 core\n" : "#version 300 es\n") + "precision highp float;\n" + body;
  GLuint shader = gl.glCreateShader(type);
  const char* text = source.c_str();
  gl.glShaderSource(shader, 1, &text, nullptr);
  gl.glCompileShader(shader);
  GLint ok = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("GL shader did not compile: {0}", log);
    gl.glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, bool worldAttributes) {
  GlApi& gl = Gl();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  GLuint program = gl.glCreateProgram();
  gl.glAttachShader(program, vs);
  gl.glAttachShader(program, fs);
  if (worldAttributes) {
    gl.glBindAttribLocation(program, PositionSlot, "aPosition");
    gl.glBindAttribLocation(program, NormalSlot, "aNormal");
    gl.glBindAttribLocation(program, ModelSlot + 0, "aModel0");
    gl.glBindAttribLocation(program, ModelSlot + 1, "aModel1");
    gl.glBindAttribLocation(program, ModelSlot + 2, "aModel2");
    gl.glBindAttribLocation(program, ModelSlot + 3, "aModel3");
    gl.glBindAttribLocation(program, ColorSlot, "aColor");
  }
  gl.glLinkProgram(program);
  gl.glDeleteShader(vs);
  gl.glDeleteShader(fs);
  GLint ok = 0;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("GL program did not link: {0}", log);
    gl.glDeleteProgram(program);
    return 0;
  }
  return program;
}
} // namespace

struct GlRenderer::Frame {
  Mat4 view;
  Mat4 viewProjection; // the camera's own (depth 0..w), for culling and billboards
  Mat4 glViewProjection;
  Frustum frustum;
  Vec3 right;
  Vec3 up;
  float width;
  float height;
};

GlRenderer::GlRenderer() {
  _items.reserve(2048);
  _instances.reserve(2048);
  _ordered.reserve(2048);
  _sprites.reserve(256);
  _spriteVerts.reserve(6);
  if (!MakeProgram()) return;
  GlApi& gl = Gl();
  gl.glGenVertexArrays(1, &_vao);
  gl.glGenVertexArrays(1, &_layerVao);
  gl.glGenBuffers(1, &_instanceVbo);
  gl.glGenTextures(1, &_layerTexture);
  gl.glBindTexture(GL_TEXTURE_2D, _layerTexture);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
  FreeLayer();
  if (!_program) return;
  GlApi& gl = Gl();
  for (auto& [mesh, buffer] : _meshes) gl.glDeleteBuffers(1, &buffer.vbo);
  gl.glDeleteBuffers(1, &_instanceVbo);
  gl.glDeleteTextures(1, &_layerTexture);
  gl.glDeleteVertexArrays(1, &_vao);
  gl.glDeleteVertexArrays(1, &_layerVao);
  gl.glDeleteProgram(_program);
  gl.glDeleteProgram(_layerProgram);
}

bool GlRenderer::MakeProgram() {
  GlApi& gl = Gl();
  _program = Link(WorldVertex, WorldFragment, true);
  _layerProgram = Link(LayerVertex, LayerFragment, false);
  if (!_program || !_layerProgram) {
    if (_program) gl.glDeleteProgram(_program);
    if (_layerProgram) gl.glDeleteProgram(_layerProgram);
    _program = _layerProgram = 0;
    return false;
  }
  _viewProjection = gl.glGetUniformLocation(_program, "uViewProjection");
  _sun = gl.glGetUniformLocation(_program, "uSun");
  _light = gl.glGetUniformLocation(_program, "uLight");
  gl.glUseProgram(_layerProgram);
  gl.glUniform1i(gl.glGetUniformLocation(_layerProgram, "uLayer"), 0);
  return true;
}

const GlRenderer::MeshBuffer& GlRenderer::BufferFor(const ShapeMesh& mesh) {
  auto it = _meshes.find(&mesh);
  if (it != _meshes.end()) return it->second;
  // Meshes are flat-shaded: every triangle gets its own three corners with the face normal.
  _scratch.clear();
  for (const auto& t : mesh.triangles) {
    const Vec3 &a = mesh.vertices[t.a], &b = mesh.vertices[t.b], &c = mesh.vertices[t.c];
    const Vec3 n = glm::cross(b - a, c - a);
    for (const Vec3* p : {&a, &b, &c}) _scratch.insert(_scratch.end(), {p->x, p->y, p->z, n.x, n.y, n.z});
  }
  MeshBuffer buffer;
  buffer.vertexCount = static_cast<GLsizei>(mesh.triangles.size() * 3);
  buffer.twoSided = mesh.twoSided;
  GlApi& gl = Gl();
  gl.glGenBuffers(1, &buffer.vbo);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
  gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)), _scratch.data(),
                  GL_STATIC_DRAW);
  return _meshes.emplace(&mesh, buffer).first->second;
}

void GlRenderer::Render(int width, int height, const World& world, const Camera* camera) {
  if (!_program || width <= 0 || height <= 0) return;
  GlApi& gl = Gl();
  if (!camera) camera = Camera::Main();
  gl.glViewport(0, 0, width, height);
  gl.glDepthMask(GL_TRUE);
  gl.glClearColor(_clear.r, _clear.g, _clear.b, 1.0f);
  gl.glClearDepthf(1.0f);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _stats = {};
  _sprites.clear();

  Frame f{};
  if (camera) {
    const Transform& ct = camera->GetTransform();
    f.view = camera->View();
    const Mat4 projection = camera->ProjectionFor(static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    f.viewProjection = projection * f.view;
    f.glViewProjection = ToGlDepth(projection) * f.view;
    f.frustum = Frustum::FromViewProjection(f.viewProjection);
    f.right = ct.Right();
    f.up = ct.Up();
    f.width = static_cast<float>(width);
    f.height = static_cast<float>(height);
    Collect(world, f);
    DrawWorld(f);
  }
  DrawLayer(width, height, camera, camera ? &f : nullptr);
}

void GlRenderer::Collect(const World& world, const Frame& f) {
  _items.clear();
  _instances.clear();
  for (const Shape* s : Shape::Live(&world)) {
    if (!s->IsActiveAndEnabled() || s->color.a <= 0) continue;
    Vec3 lo, hi;
    s->WorldBounds(lo, hi);
    if (!f.frustum.Intersects(lo, hi)) {
      ++_stats.culled;
      continue;
    }
    ++_stats.shapes;
    const Mat4 model = s->ModelMatrix();
    if (s->kind == ShapeKind::Sprite) {
      _sprites.push_back({s, Vec3(f.view * model[3]).z});
      continue;
    }
    const ShapeMesh* mesh = s->Mesh();
    if (!mesh) continue;
    const bool translucent = s->color.a < 1.0f;
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    const Vec3 centre = Vec3(model * Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
    const uint32_t farFirst = ~Ordered(Vec3(f.view * Vec4(centre, 1.0f)).z);
    uint64_t key;
    if (s->order < 0)
      key = Key(s->order, PaintedBelow, farFirst);
    else if (s->order > 0)
      key = Key(s->order, PaintedAbove, farFirst);
    else if (translucent)
      key = Key(0, Translucent, farFirst);
    else // grouped by mesh; the pointer's low bits are enough to keep runs together
      key = Key(0, Opaque, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(mesh) >> 3) << 1 | (mirrored ? 1u : 0u));
    Instance inst;
    std::memcpy(inst.model, &model[0][0], sizeof inst.model);
    // The colour of this frame: a hit flash shows here as in the software path.
    const Vec4 color = s->DrawColor();
    std::memcpy(inst.color, &color[0], sizeof inst.color);
    _items.push_back({mesh, key, static_cast<uint32_t>(_instances.size()), mirrored});
    _instances.push_back(inst);
    _stats.triangles += static_cast<int>(mesh->triangles.size());
  }
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  _ordered.clear();
  for (const Item& item : _items) _ordered.push_back(_instances[item.instance]);
}

void GlRenderer::DrawWorld(const Frame& f) {
  if (_items.empty()) return;
  GlApi& gl = Gl();
  gl.glBindVertexArray(_vao);
  gl.glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const size_t bytes = _ordered.size() * sizeof(Instance);
  if (bytes > _instanceCapacity) {
    _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  gl.glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _ordered.data());

  gl.glUseProgram(_program);
  gl.glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &f.glViewProjection[0][0]);
  const Vec3 sun = Lighting::SunDirection();
  gl.glUniform3f(_sun, sun.x, sun.y, sun.z);
  gl.glUniform3f(_light, Lighting::Ambient, Lighting::Diffuse, Lighting::Sky);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.glDepthFunc(GL_LESS);

  size_t start = 0;
  int phase = -1;
  for (size_t i = 1; i <= _items.size(); ++i) {
    const Item& first = _items[start];
    if (i < _items.size() && _items[i].mesh == first.mesh && _items[i].mirrored == first.mirrored &&
        PhaseOf(_items[i].key) == PhaseOf(first.key) && (_items[i].key >> 48) == (first.key >> 48))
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
      if (p == Opaque)
        gl.glDisable(GL_BLEND);
      else
        gl.glEnable(GL_BLEND);
    }
    DrawRun(first, static_cast<GLsizei>(i - start), static_cast<GLintptr>(start * sizeof(Instance)));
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
  gl.glEnableVertexAttribArray(PositionSlot);
  gl.glVertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  gl.glEnableVertexAttribArray(NormalSlot);
  gl.glVertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), BufferOffset(3 * sizeof(float)));
  gl.glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  for (GLuint c = 0; c < 4; ++c) {
    gl.glEnableVertexAttribArray(ModelSlot + c);
    gl.glVertexAttribPointer(ModelSlot + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                             BufferOffset(offset + static_cast<GLintptr>(c * 4 * sizeof(float))));
    gl.glVertexAttribDivisor(ModelSlot + c, 1);
  }
  gl.glEnableVertexAttribArray(ColorSlot);
  gl.glVertexAttribPointer(ColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                           BufferOffset(offset + static_cast<GLintptr>(offsetof(Instance, color))));
  gl.glVertexAttribDivisor(ColorSlot, 1);
  gl.glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, instances);
}

bool GlRenderer::EnsureLayer(int width, int height) {
  if (_layer && _layer->w == width && _layer->h == height) return _layerRenderer != nullptr;
  FreeLayer();
  _layer = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!_layer) {
    Log::Error("UI layer {0}x{1} could not be created: {2}", width, height, SDL_GetError());
    return false;
  }
  _layerRenderer = SDL_CreateSoftwareRenderer(_layer);
  if (!_layerRenderer) {
    Log::Error("UI layer renderer could not be created: {0}", SDL_GetError());
    return false;
  }
  GlApi& gl = Gl();
  gl.glBindTexture(GL_TEXTURE_2D, _layerTexture);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  return true;
}

void GlRenderer::FreeLayer() {
  _uploaded.clear(); // a new layer texture holds nothing yet
  if (_layerRenderer) {
    RenderHooks::ReleaseRenderer(_layerRenderer);
    SDL_DestroyRenderer(_layerRenderer);
    _layerRenderer = nullptr;
  }
  if (_layer) SDL_FreeSurface(_layer);
  _layer = nullptr;
}

void GlRenderer::DrawSprite(SDL_Renderer* r, const Shape& shape, const Frame& f) {
  const Mat4 model = shape.ModelMatrix();
  const Vec3 centre(model[3]);
  const Vec3 halfRight = f.right * (shape.size.x * glm::length(Vec3(model[0])) * 0.5f);
  const Vec3 halfUp = f.up * (shape.size.y * glm::length(Vec3(model[1])) * 0.5f);
  const Vec3 corners[4] = {centre - halfRight + halfUp, centre + halfRight + halfUp, centre + halfRight - halfUp,
                           centre - halfRight - halfUp};
  SDL_FPoint screen[4];
  for (int i = 0; i < 4; ++i) {
    const Vec4 clip = f.viewProjection * Vec4(corners[i], 1.0f);
    if (clip.z < 0 || clip.w <= 1e-6f) return; // behind the near plane
    screen[i] = {(clip.x / clip.w * 0.5f + 0.5f) * f.width, (0.5f - clip.y / clip.w * 0.5f) * f.height};
  }
  const SDL_Color tint = Lighting::Flat(shape.DrawColor());
  SpriteDrawer* drawer = RenderHooks::GetSpriteDrawer();
  if (drawer && !shape.sprite.empty()) {
    SpriteQuad quad{shape.sprite, {screen[0], screen[1], screen[2], screen[3]}, tint, Vec3(f.view * model[3]).z};
    if (drawer->DrawSprite(r, quad)) return;
  }
  _spriteVerts.clear();
  for (int i : {0, 1, 2, 0, 2, 3}) _spriteVerts.push_back(SDL_Vertex{screen[i], tint, SDL_FPoint{0, 0}});
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, _spriteVerts.data(), 6, nullptr, 0);
}

void GlRenderer::DrawLayer(int width, int height, const Camera* camera, const Frame* f) {
  if (!EnsureLayer(width, height)) return;
  SDL_Renderer* r = _layerRenderer;
  // Drawn over transparent black with ordinary blending, the layer comes out with its colours
  // already multiplied by coverage, so it is laid over the world with (1, 1 - alpha).
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (f) {
    std::sort(_sprites.begin(), _sprites.end(),
              [](const SpriteItem& a, const SpriteItem& b) { return a.depth > b.depth; });
    for (const SpriteItem& s : _sprites) DrawSprite(r, *s.shape, *f);
  }
  _overlay.Collect();
  // By index: a hook may remove itself (or another) while drawing.
  const auto& hooks = RenderHooks::UiHooks();
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->DrawUi(r, width, height);
  _overlay.Draw(r, camera, width, height);
  DebugDraw::Clear();
  SDL_RenderFlush(r);

  GlApi& gl = Gl();
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glBindTexture(GL_TEXTURE_2D, _layerTexture);
  UploadLayerChanges(width, height);
  gl.glUseProgram(_layerProgram);
  gl.glBindVertexArray(_layerVao);
  gl.glDisable(GL_DEPTH_TEST);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  gl.glDisable(GL_BLEND);
  gl.glBindVertexArray(0);
}

// Only the rows between the first and the last that differ from what the texture holds go up:
// most frames change a counter or a bar, and a whole layer at phone resolution is megabytes.
void GlRenderer::UploadLayerChanges(int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  const auto* pixels = static_cast<const Uint8*>(_layer->pixels);
  const size_t pitch = static_cast<size_t>(_layer->pitch);
  const auto rows = static_cast<size_t>(height);
  GlApi& gl = Gl();
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (pitch != row) {
    // Rows with padding between them: GL's tightly packed upload doesn't fit; send the lot.
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return;
  }
  if (_uploaded.size() != row * rows) {
    _uploaded.assign(pixels, pixels + row * rows);
    gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    _layerRowsSent = rows;
    return;
  }
  size_t first = 0;
  while (first < rows && std::memcmp(pixels + first * row, _uploaded.data() + first * row, row) == 0) ++first;
  _layerRowsSent = 0;
  if (first == rows) return;
  size_t last = rows - 1;
  while (last > first && std::memcmp(pixels + last * row, _uploaded.data() + last * row, row) == 0) --last;
  const size_t count = last - first + 1;
  std::memcpy(_uploaded.data() + first * row, pixels + first * row, count * row);
  gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(first), width, static_cast<GLsizei>(count), GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels + first * row);
  _layerRowsSent = count;
}

void GlRenderer::ReadFrame(SDL_Surface& out) {
  GlApi& gl = Gl();
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
  gl.glReadPixels(0, 0, out.w, out.h, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels);
  // GL's rows run bottom up.
  auto* pixels = static_cast<Uint8*>(out.pixels);
  const size_t row = static_cast<size_t>(out.w) * 4;
  std::vector<Uint8> swap(row);
  for (int y = 0; y < out.h / 2; ++y) {
    Uint8* a = pixels + static_cast<size_t>(y) * out.pitch;
    Uint8* b = pixels + static_cast<size_t>(out.h - 1 - y) * out.pitch;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

} // namespace engine
