#include "engine/render/gl/FlatMesh.h"

#include "engine/render/ShapeMesh.h"

#include <array>

namespace engine {

namespace {
constexpr float SameNormal = 0.9999f; // cosine above which two faces count as one plane

bool Unset(const Vec3& n) { return n.x == 0 && n.y == 0 && n.z == 0; }
} // namespace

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
