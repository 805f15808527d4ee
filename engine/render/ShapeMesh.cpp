#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace engine {

namespace {
// How finely round shapes are cut at each level of detail: segments around, rings from pole to
// pole of a sphere and from the pole to the equator of a capsule's cap. The first level is the
// one the software renderer draws; the coarser ones keep the same step along a meridian as
// around it, so the facets stay about square.
struct Detail {
  int segments, sphereRings, capRings;
};
constexpr Detail Details[ShapeMesh::DetailLevels] = {{16, 8, 3}, {12, 6, 3}, {8, 6, 3}};
// How far, in pixels, a coarser outline may fall inside the finest one before the finer level is
// drawn instead: a polygon of n sides lies at most r (1 - cos(pi / n)) inside its circle.
constexpr float OutlineTolerance = 0.75f;
constexpr float DiscLift = 0.02f; // keeps ground markers just above the surface they lie on

struct Builder {
  ShapeMesh mesh;
  std::vector<ShapeMesh::Triangle> secondHalves;
  // Returns the new vertex's index. Indices are 16 bits wide, so a mesh must stay within 65536
  // vertices; a sphere here uses 114.
  uint16_t Add(const Vec3& v) {
    mesh.vertices.push_back(v);
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
  }
  void Tri(uint16_t a, uint16_t b, uint16_t c) {
    if (a == b || b == c || a == c) return;
    mesh.triangles.push_back({a, b, c});
  }
  // The two halves of a quad are kept apart in the triangle list: SDL's software renderer turns
  // two neighbouring triangles that form a screen-aligned rectangle into a rectangle fill, and
  // that path allocates for every triangle drawn after it in the same call.
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Tri(a, b, c);
    // Corners must run around the edge of the quad, since both halves share the diagonal a-c.
    if (a != c && c != d && a != d) secondHalves.push_back({a, c, d});
  }
  // Convex meshes around the origin: point every face away from the centre.
  void OrientOutwards() {
    // Merging first matters: halves still held back would miss the winding fix.
    Merge();
    for (auto& t : mesh.triangles) {
      const Vec3 &a = mesh.vertices[t.a], &b = mesh.vertices[t.b], &c = mesh.vertices[t.c];
      Vec3 n = glm::cross(b - a, c - a);
      // A normal pointing against the triangle's centroid faces inwards, and swapping two corners
      // reverses it.
      if (glm::dot(n, (a + b + c) / 3.0f) < 0) std::swap(t.b, t.c);
    }
  }
  // For flat meshes, where the outward test has no meaning: every face is wound so its normal has
  // a positive y.
  void OrientUp() {
    Merge();
    for (auto& t : mesh.triangles) {
      const Vec3 &a = mesh.vertices[t.a], &b = mesh.vertices[t.b], &c = mesh.vertices[t.c];
      if (glm::cross(b - a, c - a).y < 0) std::swap(t.b, t.c);
    }
  }
  void Merge() {
    mesh.triangles.insert(mesh.triangles.end(), secondHalves.begin(), secondHalves.end());
    secondHalves.clear();
  }
  ShapeMesh Finish() {
    Merge();
    // Bounds start from a real vertex, not from zero, so a disc's lowest y is DiscLift.
    if (!mesh.vertices.empty()) {
      mesh.boundsMin = mesh.boundsMax = mesh.vertices[0];
      for (auto& v : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v);
        mesh.boundsMax = glm::max(mesh.boundsMax, v);
      }
    }
    // Moves the mesh out, so a builder is used for one mesh only.
    return std::move(mesh);
  }
};

Vec3 Ring(float angle, float rx, float rz, float y) { return Vec3(std::cos(angle) * rx, y, std::sin(angle) * rz); }
float SegmentAngle(int i, int segments) {
  return glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
}

ShapeMesh BuildBox(const Vec3& s) {
  Builder b;
  Vec3 h = s * 0.5f;
  uint16_t v[8];
  // The bits of i pick the signs of x, y and z: i = 5 (binary 101) gives +x, -y, +z.
  for (int i = 0; i < 8; ++i) v[i] = b.Add(Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  b.Quad(v[0], v[1], v[3], v[2]); // -z
  b.Quad(v[4], v[5], v[7], v[6]); // +z
  b.Quad(v[0], v[1], v[5], v[4]); // -y
  b.Quad(v[2], v[3], v[7], v[6]); // +y
  b.Quad(v[0], v[2], v[6], v[4]); // -x
  b.Quad(v[1], v[3], v[7], v[5]); // +x
  b.OrientOutwards();
  return b.Finish();
}

ShapeMesh BuildCylinder(const Vec3& s, const Detail& d) {
  const int segments = d.segments;
  Builder b;
  float rx = s.x * 0.5f, rz = s.z * 0.5f, h = s.y * 0.5f;
  uint16_t top = b.Add(Vec3(0, h, 0)), bottom = b.Add(Vec3(0, -h, 0));
  uint16_t first = static_cast<uint16_t>(b.mesh.vertices.size());
  for (int i = 0; i < segments; ++i) {
    b.Add(Ring(SegmentAngle(i, segments), rx, rz, h));
    b.Add(Ring(SegmentAngle(i, segments), rx, rz, -h));
  }
  for (int i = 0; i < segments; ++i) {
    uint16_t t0 = first + 2 * i, b0 = t0 + 1;
    uint16_t t1 = first + 2 * ((i + 1) % segments), b1 = t1 + 1;
    b.Quad(t0, t1, b1, b0);
    b.Tri(top, t0, t1);
    b.Tri(bottom, b0, b1);
  }
  b.OrientOutwards();
  return b.Finish();
}

ShapeMesh BuildDisc(const Vec3& s, float inner, const Detail& d) {
  const int segments = d.segments;
  Builder b;
  float rx = s.x * 0.5f, rz = s.z * 0.5f;
  inner = std::clamp(inner, 0.0f, 0.99f);
  if (inner <= 0) {
    uint16_t centre = b.Add(Vec3(0, DiscLift, 0));
    for (int i = 0; i < segments; ++i) b.Add(Ring(SegmentAngle(i, segments), rx, rz, DiscLift));
    for (int i = 0; i < segments; ++i) b.Tri(centre, 1 + i, 1 + (i + 1) % segments);
  } else {
    for (int i = 0; i < segments; ++i) {
      b.Add(Ring(SegmentAngle(i, segments), rx, rz, DiscLift));
      b.Add(Ring(SegmentAngle(i, segments), rx * inner, rz * inner, DiscLift));
    }
    for (int i = 0; i < segments; ++i) {
      uint16_t o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % segments), i1 = o1 + 1;
      b.Quad(o0, o1, i1, i0);
    }
  }
  b.OrientUp();
  b.mesh.twoSided = true;
  return b.Finish();
}

// Rings of latitude from the top pole to the bottom pole; `heights`/`radii` per ring (unit).
ShapeMesh BuildLathe(const std::vector<float>& heights, const std::vector<float>& radii, float rx, float rz,
                     int segments) {
  Builder b;
  uint16_t top = b.Add(Vec3(0, heights.front(), 0));
  std::vector<uint16_t> rings;
  for (size_t r = 1; r + 1 < heights.size(); ++r) {
    rings.push_back(static_cast<uint16_t>(b.mesh.vertices.size()));
    for (int i = 0; i < segments; ++i) b.Add(Ring(SegmentAngle(i, segments), radii[r] * rx, radii[r] * rz, heights[r]));
  }
  uint16_t bottom = b.Add(Vec3(0, heights.back(), 0));
  auto at = [&](size_t ring, int i) { return static_cast<uint16_t>(rings[ring] + (i % segments)); };
  for (int i = 0; i < segments; ++i) {
    b.Tri(top, at(0, i), at(0, i + 1));
    b.Tri(bottom, at(rings.size() - 1, i), at(rings.size() - 1, i + 1));
    for (size_t r = 0; r + 1 < rings.size(); ++r) b.Quad(at(r, i), at(r, i + 1), at(r + 1, i + 1), at(r + 1, i));
  }
  b.OrientOutwards();
  return b.Finish();
}

ShapeMesh BuildSphere(const Vec3& s, const Detail& d) {
  const int rings = d.sphereRings;
  std::vector<float> heights, radii;
  for (int r = 0; r <= rings; ++r) {
    float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    heights.push_back(std::cos(phi) * s.y * 0.5f);
    radii.push_back(std::sin(phi));
  }
  return BuildLathe(heights, radii, s.x * 0.5f, s.z * 0.5f, d.segments);
}

ShapeMesh BuildCapsule(const Vec3& s, const Detail& d) {
  const int capRings = d.capRings;
  float radius = std::min(s.x, s.z) * 0.5f;
  float half = std::max(s.y * 0.5f - radius, 0.0f); // half length of the straight part
  std::vector<float> heights, radii;
  for (int r = 0; r <= capRings; ++r) {
    float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
    heights.push_back(half + std::cos(phi) * radius);
    radii.push_back(std::sin(phi));
  }
  for (int r = capRings; r >= 0; --r) {
    float phi = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
    heights.push_back(-half - std::cos(phi) * radius);
    radii.push_back(std::sin(phi));
  }
  return BuildLathe(heights, radii, s.x * 0.5f, s.z * 0.5f, d.segments);
}

ShapeMesh Build(ShapeKind kind, const Vec3& size, float inner, const Detail& d) {
  switch (kind) {
  case ShapeKind::Box:
    return BuildBox(size);
  case ShapeKind::Cylinder:
    return BuildCylinder(size, d);
  case ShapeKind::Disc:
    return BuildDisc(size, inner, d);
  case ShapeKind::Sphere:
    return BuildSphere(size, d);
  case ShapeKind::Capsule:
    return BuildCapsule(size, d);
  case ShapeKind::Sprite:
    break;
  }
  return {};
}

// Indexed by the numeric value of ShapeKind, so both must keep the same order and count.
constexpr const char* KindNames[] = {"box", "cylinder", "disc", "sphere", "capsule", "sprite"};
} // namespace

// Matches the exact lower-case name; an unknown one leaves `out` untouched, so the caller's
// default survives.
bool ParseShapeKind(const std::string& name, ShapeKind& out) {
  for (int i = 0; i < 6; ++i)
    if (name == KindNames[i]) {
      out = static_cast<ShapeKind>(i);
      return true;
    }
  return false;
}

const char* ShapeKindName(ShapeKind kind) { return KindNames[static_cast<int>(kind)]; }

const ShapeMesh& ShapeMesh::ForScreenRadius(float radiusPixels) const {
  // The largest on-screen radius each level is drawn at; the finest has no limit.
  static const std::array<float, DetailLevels> reach = [] {
    std::array<float, DetailLevels> r{};
    for (int l = 0; l < DetailLevels; ++l)
      r[l] = OutlineTolerance / (1.0f - std::cos(glm::pi<float>() / static_cast<float>(Details[l].segments)));
    return r;
  }();
  for (int l = DetailLevels - 1; l > 0; --l)
    if (radiusPixels <= reach[l]) return *levels[l];
  return *levels[0];
}

const ShapeMesh* ShapeMesh::Get(ShapeKind kind, const Vec3& size, float inner) {
  if (kind == ShapeKind::Sprite) return nullptr;
  using Key = std::tuple<int, float, float, float, float>;
  // Each entry owns a family, finest first.
  static std::map<Key, std::array<std::unique_ptr<ShapeMesh>, DetailLevels>> cache;
  Vec3 s = glm::max(glm::abs(size), Vec3(1e-4f));
  Key key{static_cast<int>(kind), s.x, s.y, s.z, kind == ShapeKind::Disc ? inner : 0.0f};
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::array<std::unique_ptr<ShapeMesh>, DetailLevels> family;
    const bool round = kind != ShapeKind::Box;
    std::array<const ShapeMesh*, DetailLevels> levels{};
    for (int l = 0; l < DetailLevels; ++l) {
      if (l == 0 || round) family[l] = std::make_unique<ShapeMesh>(Build(kind, s, inner, Details[l]));
      levels[l] = family[round ? l : 0].get();
    }
    static uint32_t made = 0;
    // Round shapes are cut alike in every segment: with a circle across the ground, not an oval,
    // they turn onto themselves.
    const bool turning = round && s.x == s.z;
    for (int l = 0; l < DetailLevels; ++l)
      if (ShapeMesh* mesh = family[l].get()) {
        mesh->id = made++;
        mesh->levels = levels;
        if (round) mesh->roundRadius = std::max(s.x, s.z) * 0.5f;
        if (turning) mesh->turns = Details[l].segments;
      }
    it = cache.emplace(key, std::move(family)).first;
  }
  return it->second[0].get();
}

} // namespace engine
