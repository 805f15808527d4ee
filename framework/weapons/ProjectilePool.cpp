#include "framework/weapons/ProjectilePool.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace framework {

bool ProjectilePool::Init(const std::string& templateId, int size, bool canExpand, const std::string& poolName) {
  World* w = World::Current();
  if (!w || templateId.empty()) return false;
  _template = templateId;
  _canExpand = canExpand;
  // At the scene root, so that shots in flight do not move with the weapon that fired them.
  _root = &w->GetScene().Create(poolName);
  _objects.reserve(static_cast<size_t>(std::max(size, 0)) + 8);
  for (int i = 0; i < size && !_broken; ++i) Create();
  return !_broken;
}

SceneObject* ProjectilePool::Create() {
  if (_broken || !_root) return nullptr;
  nlohmann::json node = {{"template", _template}, {"active", false}};
  SceneObject* o = Templates::Build(node, _root.Get());
  if (!o) {
    // The template loader has said why; one failure is enough to stop asking every shot.
    _broken = true;
    return nullptr;
  }
  _objects.emplace_back(o);
  return o;
}

SceneObject* ProjectilePool::Get() {
  for (auto& r : _objects)
    if (SceneObject* o = r.Get(); o && !o->ActiveSelf() && !o->Destroying()) return o;
  return _canExpand ? Create() : nullptr;
}

size_t ProjectilePool::InUse() const {
  size_t n = 0;
  for (auto& r : _objects)
    if (SceneObject* o = r.Get(); o && o->ActiveSelf()) ++n;
  return n;
}

void ProjectilePool::Dispose(float delay) {
  if (SceneObject* r = _root.Get()) Destroy(r, delay);
  _root = nullptr;
  _objects.clear();
}

} // namespace framework
