/*
 * Keeps a door's box and open state and tells the current navigation mesh whether agents may
 * cross. Setting the box only stores it, as the mesh takes it when built. Enabling, disabling,
 * destroying and opening all end in Apply, which does nothing until Bind has tied the door to the
 * current build.
 */
#include "engine/nav/NavDoor.h"

#include "engine/nav/NavMesh.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

REGISTER_COMPONENT(NavDoor);

void NavDoor::Configure(const Config& cfg) {
  cfg.Get("center", _center);
  if (cfg.Get("size", _size) && (_size.x < 0 || _size.y < 0 || _size.z < 0)) {
    cfg.Error("size", "negative sizes are not allowed; using their absolute values");
    _size = glm::abs(_size);
  }
  cfg.Get("open", _open);
}

void NavDoor::OnEnable() { Apply(); }
void NavDoor::OnDisable() { Apply(); }
void NavDoor::OnDestroy() { Apply(); }

void NavDoor::SetOpen(bool open) {
  if (open == _open) return;
  _open = open;
  Apply();
}

void NavDoor::SetBox(const Vec3& center, const Vec3& size) {
  _center = center;
  _size = glm::abs(size);
}

Mat4 NavDoor::WorldPose() const {
  return glm::translate(Mat4(1.0f), GetTransform().TransformPoint(_center)) *
         glm::mat4_cast(GetTransform().Rotation());
}

// The absolute scale keeps a mirrored object's half size positive.
Vec3 NavDoor::WorldHalfExtents() const { return _size * glm::abs(GetTransform().LossyScale()) * 0.5f; }

void NavDoor::Bind(uint64_t buildId, int index) {
  _buildId = buildId;
  _index = index;
}

// An index counts only for the build that bound it; in another build the same number could mean
// another door.
int NavDoor::MeshIndex() const {
  const NavMesh* mesh = NavMesh::Current();
  return mesh && _index >= 0 && _buildId == mesh->BuildId() ? _index : -1;
}

void NavDoor::Apply() const {
  const int index = MeshIndex();
  if (index >= 0) NavMesh::Current()->SetDoorOpen(index, Passable());
}

} // namespace engine
