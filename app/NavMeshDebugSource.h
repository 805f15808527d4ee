#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"
#include "engine/render/DebugDrawSource.h"

#include <vector>

namespace app {

/// F3: the edges of the navigation mesh's triangles, slightly above the ground.
class NavMeshDebugSource : public DebugDrawSource {
public:
  NavMeshDebugSource();
  void DrawDebug() override;

private:
  std::vector<Vec3> _triangles;
};

} // namespace app
