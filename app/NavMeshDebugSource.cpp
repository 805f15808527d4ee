#include "app/NavMeshDebugSource.h"

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/DebugDraw.h"

namespace app {

namespace {
const Vec4 MeshColor{0.3f, 0.7f, 1.0f, 0.6f};
const Vec3 Lift{0, 0.05f, 0}; // keeps the lines from fighting with the ground they lie on
// Reading the whole mesh's triangles is most of what this source costs; a mesh that changes
// (an obstacle gone) is seen again within this many real seconds.
constexpr double RereadSeconds = 1.0;
} // namespace

NavMeshDebugSource::NavMeshDebugSource() { DebugDraw::AddSource(this); }

void NavMeshDebugSource::DrawDebug() {
  const NavMesh* mesh = NavMesh::Current();
  if (!mesh || !mesh->IsBuilt()) return;
  const double now = Time::Unscaled();
  if (mesh != _readFrom || now - _readAt >= RereadSeconds || now < _readAt) {
    mesh->DebugTriangles(_triangles);
    _readFrom = mesh;
    _readAt = now;
  }
  for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
    const Vec3 a = _triangles[i] + Lift, b = _triangles[i + 1] + Lift, c = _triangles[i + 2] + Lift;
    DebugDraw::AddLine(a, b, MeshColor);
    DebugDraw::AddLine(b, c, MeshColor);
    DebugDraw::AddLine(c, a, MeshColor);
  }
}

} // namespace app
