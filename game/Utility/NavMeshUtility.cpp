#include "game/Utility/NavMeshUtility.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPath.h"

namespace game {

namespace {
constexpr float EndSnapDistance = 0.05f;
}

bool NavMeshUtility::CanBeReachedOnNavmesh(const Vec3& startPos, const Vec3& endPos) {
  static bool warned = false;
  const NavMesh* mesh = NavMesh::Current();
  if (!mesh || !mesh->IsBuilt()) {
    if (!warned) Log::Warning("NavMeshUtility: the world has no navigation mesh; no point counts as reachable.");
    warned = true;
    return false;
  }
  warned = false;
  // One buffer for every test: only the status is read, and the tests never overlap.
  static NavPath path(256);
  Vec3 end = endPos;
  Vec3 onMesh;
  if (mesh->NearestPoint(endPos, EndSnapDistance, onMesh)) end = onMesh;
  return mesh->FindPath(startPos, end, path) != PathStatus::None;
}

} // namespace game
