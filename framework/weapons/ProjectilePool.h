#pragma once
#include "engine/core/Handle.h"
#include "framework/Namespace.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

/// Ready-made objects of one template for a weapon: created switched off under a pool object at
/// the scene root, handed out switched off, and free again once they are switched off.
class ProjectilePool {
public:
  /// Creates `size` objects of `templateId`; `canExpand` lets Get create more when all are out.
  bool Init(const std::string& templateId, int size, bool canExpand, const std::string& poolName);
  /// A free object (still switched off), or null when none is free and the pool cannot grow.
  SceneObject* Get();
  /// Destroys the pool and its objects after `delay` game seconds (shots in flight end first).
  void Dispose(float delay);
  size_t Size() const { return _objects.size(); }
  size_t InUse() const;
  SceneObject* Root() const { return _root.Get(); }

private:
  SceneObject* Create();

  std::string _template;
  bool _canExpand = true;
  bool _broken = false;
  Ref<SceneObject> _root;
  std::vector<Ref<SceneObject>> _objects;
};

} // namespace framework
