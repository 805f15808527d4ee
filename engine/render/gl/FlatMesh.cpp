#include "engine/render/gl/FlatMesh.h"

#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
constexpr float SameNormal = 0.9999f; // cosine above which two faces count as one plane
constexpr float Pi = glm::pi<float>();
// Radians by which every band and wedge is widened, so that an eye on an edge, put a rounding's
// width on the wrong side of it, still finds all its faces.
constexpr float Slack = 0.01f;

bool Unset(const Vec3& n) { return n.x == 0 && n.y == 0 && n.z == 0; }

// The largest cosine between the unit normal `n` and a direction whose azimuth (from +x toward
// +z) lies within `half` of zero and whose elevation lies in lo..hi (inside -pi/2..pi/2).
float NearestFacing(const Vec3& n, float half, float lo, float hi) {
  const float across = std::hypot(n.x, n.z);
  const float apart = std::max(0.0f, std::abs(std::atan2(n.z, n.x)) - half);
  // Over the elevation e that is a cos(e) + b sin(e): its peak where that lies in the band, else
  // the better of the band's ends.
  const float a = across * std::cos(std::min(apart, Pi)), b = n.y;
  const float peak = std::atan2(b, a);
  if (peak >= lo && peak <= hi) return std::hypot(a, b);
  return std::max(a * std::cos(lo) + b * std::sin(lo), a * std::cos(hi) + b * std::sin(hi));
}
} // namespace

int FacingBand(const Vec3& eye) {
  const float elevation = std::atan2(eye.y, std::hypot(eye.x, eye.z));
  const int band = static_cast<int>(std::floor((elevation + 0.5f * Pi) / Pi * static_cast<float>(FacingBands)));
  return std::clamp(band, 0, FacingBands - 1);
}

int FacingTurn(const Vec3& eye, int turns) {
  if (turns <= 0) return 0;
  const float step = 2.0f * Pi / static_cast<float>(turns);
  return static_cast<int>(std::lround(std::atan2(eye.z, eye.x) / step));
}

std::array<IndexRange, FacingBands> AppendFacingSets(const ShapeMesh& mesh, std::vector<uint32_t>& indices) {
  std::array<IndexRange, FacingBands> ranges{};
  const float half = mesh.turns > 0 ? Pi / static_cast<float>(mesh.turns) + Slack : Pi;
  std::vector<Vec3> normals;
  normals.reserve(mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    const Vec3 n = glm::cross(mesh.vertices[t.b] - mesh.vertices[t.a], mesh.vertices[t.c] - mesh.vertices[t.a]);
    const float length = glm::length(n);
    normals.push_back(length > 0 ? n / length : Vec3(0));
  }
  const float width = Pi / static_cast<float>(FacingBands);
  for (int b = 0; b < FacingBands; ++b) {
    const float lo = std::max(-0.5f * Pi + static_cast<float>(b) * width - Slack, -0.5f * Pi);
    const float hi = std::min(-0.5f * Pi + static_cast<float>(b + 1) * width + Slack, 0.5f * Pi);
    IndexRange& range = ranges[static_cast<size_t>(b)];
    range.first = static_cast<uint32_t>(indices.size());
    for (size_t t = 0; t < normals.size(); ++t) {
      // A face of no area is kept: it shows nothing whichever way it is taken.
      if (!Unset(normals[t]) && NearestFacing(normals[t], half, lo, hi) < -1e-4f) continue;
      const std::array<uint32_t, 3> corners{indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
      indices.insert(indices.end(), corners.begin(), corners.end());
    }
    range.count = static_cast<uint32_t>(indices.size()) - range.first;
  }
  return ranges;
}

void BuildFlatMesh(const ShapeMesh& mesh, std::vector<FlatVertex>& vertices, std::vector<uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  vertices.reserve(mesh.vertices.size() + mesh.triangles.size());
  for (const Vec3& p : mesh.vertices) vertices.push_back({p, Vec3(0)});
  // Copies made of each corner, to be shared by later faces in the same plane.
  std::vector<std::vector<uint32_t>> copies(mesh.vertices.size());
  for (const auto& t : mesh.triangles) {
    const std::array<uint32_t, 3> c{t.a, t.b, t.c};
    Vec3 n = glm::cross(mesh.vertices[t.b] - mesh.vertices[t.a], mesh.vertices[t.c] - mesh.vertices[t.a]);
    const float length = glm::length(n);
    n = length > 0 ? n / length : Vec3(0, 1, 0); // a face of no area shows nothing; any normal will do
    // The corner to close the face on: one that already carries this normal, else a free one,
    // else a new copy of the first.
    int pick = -1;
    uint32_t closing = 0;
    auto take = [&](int k, uint32_t vertex) {
      pick = k;
      closing = vertex;
    };
    for (int k = 0; k < 3 && pick < 0; ++k) {
      if (!Unset(vertices[c[k]].normal) && glm::dot(vertices[c[k]].normal, n) > SameNormal) {
        take(k, c[k]);
        break;
      }
      for (uint32_t copy : copies[c[k]])
        if (glm::dot(vertices[copy].normal, n) > SameNormal) {
          take(k, copy);
          break;
        }
    }
    for (int k = 0; k < 3 && pick < 0; ++k)
      if (Unset(vertices[c[k]].normal)) {
        take(k, c[k]);
        vertices[closing].normal = n;
      }
    if (pick < 0) {
      take(0, static_cast<uint32_t>(vertices.size()));
      vertices.push_back({mesh.vertices[c[0]], n});
      copies[c[0]].push_back(closing);
    }
    // Turning the corners round keeps the winding and puts the closing one last.
    indices.push_back(c[(pick + 1) % 3]);
    indices.push_back(c[(pick + 2) % 3]);
    indices.push_back(closing);
  }
}

} // namespace engine
