#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(NavMeshSurface);

void NavMeshSurface::Configure(const Config& cfg) {
  _settings.Read(cfg);
  cfg.Get("buildOnLoad", _buildOnLoad);
}

void NavMeshSurface::OnEnable() {
  if (_buildOnLoad && !_built) Build();
}

bool NavMeshSurface::Build() {
  _built = true;
  return NavMesh::BuildFromScene(_settings) != nullptr;
}
