/*
 * Gives an object back to its pool when its time is up, on request, or when it is deactivated
 * directly. OnEnable starts the clock that Update checks. OnDisable and ReturnToPool both end in
 * the pool's Release, which ignores an instance that is already listed.
 */
#include "framework/pool/Poolable.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/pool/IdleInstances.h"

namespace framework {

REGISTER_COMPONENT(Poolable);

namespace {
const std::string SpawnCompleteMessage = "OnSpawnComplete";
}

void Poolable::Configure(const Config& cfg) { cfg.Get("LifeTime", LifeTime); }

void Poolable::OnEnable() { _returnAt = Time::GameTime() + LifeTime; }

void Poolable::OnDisable() {
  // Only the object's own deactivation frees it; a hidden parent leaves it in use.
  if (Destroying() || Object().ActiveSelf()) return;
  if (IdleInstances* pool = _pool.Get()) pool->Release(*this);
}

void Poolable::Update() {
  if (LifeTime > 0 && Time::GameTime() >= _returnAt) ReturnToPool();
}

void Poolable::OnSpawnComplete() {
  if (SpawnCompleteCallback) SpawnCompleteCallback(*this);
  Object().SendNamedMessage(SpawnCompleteMessage);
}

void Poolable::ReturnToPool() {
  if (Object().Destroying()) return;
  IdleInstances* pool = _pool.Get();
  if (!pool || pool->Destroying()) {
    Destroy(&Object());
    return;
  }
  // If this runs OnDisable, the object is released there and the next call does nothing; that call
  // covers an object that was already inactive.
  Object().SetActive(false);
  pool->Release(*this);
  if (Object().Parent() != &pool->Object()) Object().SetParent(&pool->Object(), true);
}

} // namespace framework
