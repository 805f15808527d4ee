#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <functional>

namespace framework {

class IdleInstances;

/// Marks an object as belonging to a pool. An object is free to be taken while it is inactive;
/// ReturnToPool() makes it so and puts it back under its pool.
class Poolable : public Component {
  SCRAPDAYS_COMPONENT(Poolable)
public:
  /// Seconds an object stays out before it returns to its pool by itself; 0 or less: no limit.
  float LifeTime = 0;
  /// Called by OnSpawnComplete, after the object was taken from its pool, placed and activated.
  std::function<void(Poolable&)> SpawnCompleteCallback;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Fired by the pool once the object is out, placed and active: calls SpawnCompleteCallback
  /// and sends "OnSpawnComplete" to every component of the object. Derived kinds add their own.
  virtual void OnSpawnComplete();
  /// Deactivates the object and parents it under its pool again. Without a pool (it was destroyed
  /// or never set) the object is destroyed instead, since nothing would ever take it again.
  void ReturnToPool();

  IdleInstances* Pool() const { return _pool.Get(); }

private:
  friend class IdleInstances;
  Ref<IdleInstances> _pool;
  double _returnAt = 0;
  /// Listed among the pool's free candidates (the pool checks that it is really inactive).
  bool _listed = false;
};

} // namespace framework
