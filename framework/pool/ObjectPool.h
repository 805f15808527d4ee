#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class IdleInstances;

/// A pool of instances of one template: filled ahead of play, grown by one when it runs dry (if
/// allowed), so that taking and returning objects during play creates nothing.
class ObjectPool : public Component {
  SCRAPDAYS_COMPONENT(ObjectPool)
public:
  /// Template id (assets/templates/<id>.json) of the pooled object.
  std::string PooledTemplate;
  /// Instances created when the pool is filled; a shared pool is filled up to the largest size asked.
  int PoolSize = 10;
  /// Create one more instance when none is free; otherwise taking from an empty pool gives null.
  bool CanGrow = true;
  /// Share the idle set (and so the instances) with every other sharing pool of the template.
  bool ShareIdleInstances = false;
  /// Keep the idle set under this object, so a pooled object can carry pools of its own;
  /// otherwise it is a root of the scene. Ignored for shared pools, which belong to no one pool.
  bool KeepIdleUnderPool = true;

  void Configure(const Config& cfg) override;
  /// A pool read from a template or scene fills itself here; pools added in code call FillObjectPool.
  void OnCreate() override;
  void OnDestroy() override;

  /// Builds (or finds the shared) idle set and creates instances up to PoolSize.
  /// Logs an error naming this object if no template is set.
  void FillObjectPool();
  /// A free instance, still inactive and under the idle set; grown if allowed, else null.
  /// It stays free until it is activated, so the caller activates it (or calls Spawn instead).
  SceneObject* GetPooledObject();
  /// Takes a free instance, parents it under `parent` (the scene root when null), places it at the
  /// pose, activates it and fires its spawn-complete notification. Null when none is free.
  SceneObject* Spawn(const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);

  IdleInstances* Waiting() const { return _waiting.Get(); }

private:
  IdleInstances* FindSharedIdleInstances() const;
  IdleInstances& CreateIdleInstances();
  SceneObject* Grow();

  bool _configured = false;
  Ref<IdleInstances> _waiting;
};

} // namespace framework
