#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/Base/Singleton.h"

#include <string>

namespace framework {
class ObjectPool;
} // namespace framework

namespace game {

/// Caps being spent: each call sends one cap from this object in a jump to a world point (a
/// gate's cost label). It moves no currency. Caps come from a pool built at creation.
class BottleCapsSpendParticleSystem : public Singleton<BottleCapsSpendParticleSystem> {
  SCRAPDAYS_COMPONENT(BottleCapsSpendParticleSystem)
public:
  /// Template of the spent cap.
  std::string _pooledParticle;

  void Configure(const Config& cfg) override;

  /// One cap jumps from here to `worldDestination` (8 high, 0.65 s) and goes back to its pool.
  void SpawnParticle(const Vec3& worldDestination);
  /// Builds the pool ("<name>_Pooler", 15 caps to start with, idle caps shared by template).
  virtual void InstantiateSimplePool();

  ObjectPool* Pooler() const { return _pooler.Get(); }

protected:
  void OnAwake() override;

private:
  void OnLanded(SceneObject& cap);

  Ref<ObjectPool> _pooler;
};

} // namespace game
