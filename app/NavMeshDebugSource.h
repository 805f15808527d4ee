#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"
#include "engine/render/DebugDrawSource.h"

#include <vector>

namespace engine {
class NavMesh;
} // namespace engine

namespace app {

/// F3: the edges of the navigation mesh's triangles, slightly above the ground.
class NavMeshDebugSource : public DebugDrawSource {
public:
  NavMeshDebugSource();
  void DrawDebug() override;

private:
  std::vector<Vec3> _triangles;
  const NavMesh* _readFrom = nullptr;
  double _readAt = 0;
};

} // namespace app
