/*
 * Ties a navigation mesh to a scene component, which builds it when enabled and remembers its
 * build id.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(NavMeshSurface);

void NavMeshSurface::Configure(const Config& cfg) {
  _settings.Read(cfg);
  cfg.Get("buildOnLoad", _buildOnLoad);
}

void NavMeshSurface::OnEnable() {
  if (_buildOnLoad && !_built) Build();
}

bool NavMeshSurface::Build() {
  // Set even if the build fails, so enabling the component again doesn't retry.
  _built = true;
  NavMesh* mesh = NavMesh::BuildFromScene(_settings);
  _buildId = mesh ? mesh->BuildId() : 0;
  return mesh != nullptr;
}

void NavMeshSurface::OnDestroy() {
  // The id check spares a mesh that was built later by someone else.
  if (NavMesh* mesh = NavMesh::Current(); mesh && _buildId != 0 && mesh->BuildId() == _buildId) mesh->Clear();
}

} // namespace engine
