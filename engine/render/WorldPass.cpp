#include "engine/render/WorldPass.h"

#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {
// Triangles are clipped a little beyond the screen (a guard band) rather than at its edges:
// the rasteriser handles moderate overshoot, and far fewer triangles need cutting.
constexpr float GuardBand = 3.0f;
constexpr int MaxClipVerts = 12;

// Signed distance of a clip-space point to one of the planes we clip against (inside >= 0).
float PlaneDistance(const Vec4& p, int plane) {
  switch (plane) {
  case 0:
    return p.z; // near (depth maps to 0..w)
  case 1:
    return p.w - p.z; // far
  case 2:
    return GuardBand * p.w + p.x; // left
  case 3:
    return GuardBand * p.w - p.x; // right
  case 4:
    return GuardBand * p.w + p.y; // bottom
  default:
    return GuardBand * p.w - p.y; // top
  }
}

// Sutherland-Hodgman against all six planes; returns the vertex count of the result in `a`.
int ClipPolygon(Vec4 (&a)[MaxClipVerts], int n) {
  Vec4 b[MaxClipVerts];
  for (int plane = 0; plane < 6 && n > 0; ++plane) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Vec4& p = a[i];
      const Vec4& q = a[(i + 1) % n];
      float dp = PlaneDistance(p, plane), dq = PlaneDistance(q, plane);
      if (dp >= 0 && m < MaxClipVerts) b[m++] = p;
      if ((dp >= 0) != (dq >= 0) && m < MaxClipVerts) b[m++] = p + (q - p) * (dp / (dp - dq));
    }
    n = m;
    std::copy(b, b + n, a);
  }
  return n;
}

bool Inside(const Vec4& p) {
  for (int plane = 0; plane < 6; ++plane)
    if (PlaneDistance(p, plane) < 0) return false;
  return true;
}

bool ItemBefore(const auto& x, const auto& y) {
  if (x.order != y.order) return x.order < y.order;
  return x.depth > y.depth; // far first
}
} // namespace

struct WorldPass::Frame {
  Mat4 view;
  Mat4 viewProjection;
  Frustum frustum;
  Vec3 eye;
  Vec3 right;
  Vec3 up;
  float width;
  float height;
};

WorldPass::WorldPass() {
  _items.reserve(1024);
  _vertices.reserve(32768);
  _batch.reserve(32768);
  _worldPos.reserve(512);
  _clipPos.reserve(512);
}

void WorldPass::Build(const World& world, const Camera& camera, int width, int height) {
  _items.clear();
  _vertices.clear();
  _stats = {};
  const Transform& ct = camera.GetTransform();
  Frame f;
  f.view = camera.View();
  f.viewProjection = camera.ProjectionFor(static_cast<float>(width) / static_cast<float>(std::max(height, 1))) * f.view;
  f.frustum = Frustum::FromViewProjection(f.viewProjection);
  f.eye = ct.Position();
  f.right = ct.Right();
  f.up = ct.Up();
  f.width = static_cast<float>(width);
  f.height = static_cast<float>(height);

  for (const Shape* s : Shape::Live(&world)) {
    if (!s->IsActiveAndEnabled() || s->color.a <= 0) continue;
    Vec3 lo, hi;
    s->WorldBounds(lo, hi);
    if (!f.frustum.Intersects(lo, hi)) {
      ++_stats.culled;
      continue;
    }
    ++_stats.shapes;
    if (s->kind == ShapeKind::Sprite)
      AddSprite(*s, f);
    else if (s->Mesh())
      AddMesh(*s, f);
  }
  std::sort(_items.begin(), _items.end(), [](const Item& x, const Item& y) { return ItemBefore(x, y); });
}

void WorldPass::AddMesh(const Shape& shape, const Frame& f) {
  const ShapeMesh& mesh = *shape.Mesh();
  const Mat4 model = shape.ModelMatrix();
  const Mat4 mvp = f.viewProjection * model;
  // A mirroring scale turns the winding inside out.
  const float handed = glm::determinant(glm::mat3(model)) < 0 ? -1.0f : 1.0f;
  _worldPos.resize(mesh.vertices.size());
  _clipPos.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    _worldPos[i] = Vec3(model * Vec4(mesh.vertices[i], 1.0f));
    _clipPos[i] = mvp * Vec4(mesh.vertices[i], 1.0f);
  }
  Item item{shape.order, 0, static_cast<uint32_t>(_vertices.size()), 0, nullptr, shape.color.a < 1.0f};
  Vec3 centre = Vec3(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
  item.depth = Vec3(f.view * Vec4(centre, 1.0f)).z;
  const Vec4 drawColor = shape.DrawColor();
  for (const auto& t : mesh.triangles) {
    const Vec3 &a = _worldPos[t.a], &b = _worldPos[t.b], &c = _worldPos[t.c];
    Vec3 normal = glm::cross(b - a, c - a) * handed;
    if (glm::dot(normal, f.eye - a) <= 0) {
      if (!mesh.twoSided) continue;
      normal = -normal;
    }
    const Vec4 clip[3] = {_clipPos[t.a], _clipPos[t.b], _clipPos[t.c]};
    EmitTriangle(clip, Lighting::Shade(drawColor, normal), f);
  }
  item.count = static_cast<uint32_t>(_vertices.size()) - item.first;
  if (item.count > 0) _items.push_back(item);
}

void WorldPass::AddSprite(const Shape& shape, const Frame& f) {
  const Mat4 model = shape.ModelMatrix();
  const Vec3 centre(model[3]);
  const Vec3 scale(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), 1.0f);
  const Vec3 halfRight = f.right * (shape.size.x * scale.x * 0.5f);
  const Vec3 halfUp = f.up * (shape.size.y * scale.y * 0.5f);
  const Vec3 corners[4] = {centre - halfRight + halfUp, centre + halfRight + halfUp, centre + halfRight - halfUp,
                           centre - halfRight - halfUp};
  Vec4 clip[4];
  for (int i = 0; i < 4; ++i) clip[i] = f.viewProjection * Vec4(corners[i], 1.0f);
  Item item{
      shape.order,         Vec3(f.view * Vec4(centre, 1.0f)).z, static_cast<uint32_t>(_vertices.size()), 0, &shape,
      shape.color.a < 1.0f};
  const SDL_Color color = Lighting::Flat(shape.DrawColor());
  const Vec4 first[3] = {clip[0], clip[1], clip[2]};
  const Vec4 second[3] = {clip[0], clip[2], clip[3]};
  EmitTriangle(first, color, f);
  EmitTriangle(second, color, f);
  item.count = static_cast<uint32_t>(_vertices.size()) - item.first;
  if (item.count > 0) _items.push_back(item);
}

void WorldPass::EmitTriangle(const Vec4 (&clip)[3], SDL_Color color, const Frame& f) {
  Vec4 poly[MaxClipVerts] = {clip[0], clip[1], clip[2]};
  int n = 3;
  if (!Inside(clip[0]) || !Inside(clip[1]) || !Inside(clip[2])) n = ClipPolygon(poly, 3);
  if (n < 3) return;
  auto toScreen = [&](const Vec4& p) {
    float w = p.w > 1e-6f ? p.w : 1e-6f;
    return SDL_Vertex{SDL_FPoint{(p.x / w * 0.5f + 0.5f) * f.width, (0.5f - p.y / w * 0.5f) * f.height}, color,
                      SDL_FPoint{0, 0}};
  };
  if (n == 3) {
    _vertices.push_back(toScreen(poly[0]));
    _vertices.push_back(toScreen(poly[1]));
    _vertices.push_back(toScreen(poly[2]));
    ++_stats.triangles;
    return;
  }
  // A cut polygon is fanned around its centre rather than from a corner: a corner fan of a cut
  // that comes out as a screen-aligned rectangle would be two triangles that SDL's software
  // renderer turns into a rectangle fill, and every triangle after it in the call then costs
  // two allocations.
  Vec4 centre(0);
  for (int i = 0; i < n; ++i) centre += poly[i];
  const SDL_Vertex c = toScreen(centre / static_cast<float>(n));
  for (int i = 0; i < n; ++i) {
    _vertices.push_back(c);
    _vertices.push_back(toScreen(poly[i]));
    _vertices.push_back(toScreen(poly[(i + 1) % n]));
    ++_stats.triangles;
  }
}

void WorldPass::Draw(SDL_Renderer* renderer) {
  if (!renderer) return;
  _batch.clear();
  SpriteDrawer* drawer = RenderHooks::GetSpriteDrawer();
  for (const Item& item : _items) {
    if (item.sprite && drawer && !item.sprite->sprite.empty() && item.count == 6) {
      const SDL_Vertex* v = &_vertices[item.first];
      // Corners in order top-left, top-right, bottom-right, bottom-left from the two triangles.
      SpriteQuad quad{
          item.sprite->sprite, {v[0].position, v[1].position, v[2].position, v[5].position}, v[0].color, item.depth};
      Flush(renderer);
      if (drawer->DrawSprite(renderer, quad)) continue;
    }
    Batch(renderer, item);
  }
  Flush(renderer);
}

void WorldPass::Batch(SDL_Renderer* renderer, const Item& item) {
  if (item.translucent != _batchTranslucent) {
    Flush(renderer);
    _batchTranslucent = item.translucent;
  }
  _batch.insert(_batch.end(), _vertices.begin() + item.first, _vertices.begin() + item.first + item.count);
}

void WorldPass::Flush(SDL_Renderer* renderer) {
  if (_batch.empty()) return;
  // Opaque triangles are drawn without blending: the software renderer blends each triangle
  // through a scratch surface of its own, which costs time and memory every frame.
  SDL_SetRenderDrawBlendMode(renderer, _batchTranslucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer, nullptr, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
  _batch.clear();
}

} // namespace engine
