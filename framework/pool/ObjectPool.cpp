#include "framework/pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/pool/Poolable.h"
#include "framework/pool/WaitingPool.h"

REGISTER_COMPONENT(ObjectPool);

void ObjectPool::Configure(const Config& cfg) {
  cfg.Get("GameObjectToPool", GameObjectToPool);
  cfg.Get("PoolSize", PoolSize);
  cfg.Get("PoolCanExpand", PoolCanExpand);
  cfg.Get("MutualizeWaitingPools", MutualizeWaitingPools);
  cfg.Get("NestWaitingPool", NestWaitingPool);
  _configured = true;
}

void ObjectPool::OnCreate() {
  if (_configured) FillObjectPool();
}

void ObjectPool::OnDestroy() {
  // A nested waiting pool goes with this object; a root one of our own would be left orphaned.
  WaitingPool* w = _waiting.Get();
  if (w && !w->Shared && w->Object().Parent() != &Object()) Destroy(&w->Object());
}

WaitingPool* ObjectPool::FindSharedWaitingPool() const {
  World* world = World::Current();
  if (!world) return nullptr;
  for (WaitingPool* w : world->GetScene().FindAll<WaitingPool>(false))
    if (w->Shared && !w->Destroying() && w->TemplateId == GameObjectToPool) return w;
  return nullptr;
}

WaitingPool& ObjectPool::CreateWaitingPool() {
  const bool nested = NestWaitingPool && !MutualizeWaitingPools;
  std::string name = (MutualizeWaitingPools ? "[SharedPool] " : "[ObjectPool] ") + GameObjectToPool;
  SceneObject& holder = World::Current()->GetScene().Create(std::move(name), nested ? &Object() : nullptr);
  WaitingPool& w = holder.Add<WaitingPool>();
  w.TemplateId = GameObjectToPool;
  w.Shared = MutualizeWaitingPools;
  return w;
}

void ObjectPool::FillObjectPool() {
  if (GameObjectToPool.empty()) {
    Log::Error("'{0}' (ObjectPool): field 'GameObjectToPool': no template is set; the pool stays empty.",
               Object().Path());
    return;
  }
  if (!World::Current()) return;
  if (!_waiting && MutualizeWaitingPools) _waiting = FindSharedWaitingPool();
  if (!_waiting) _waiting = &CreateWaitingPool();
  for (int alive = _waiting->AliveCount(); alive < PoolSize; ++alive)
    if (!_waiting->CreateInstance()) break;
}

SceneObject* ObjectPool::Grow() { return PoolCanExpand && _waiting ? _waiting->CreateInstance() : nullptr; }

SceneObject* ObjectPool::GetPooledObject() {
  if (!_waiting) FillObjectPool();
  if (!_waiting) return nullptr;
  if (SceneObject* o = _waiting->Peek()) return o;
  return Grow();
}

SceneObject* ObjectPool::Spawn(const Vec3& position, const Quat& rotation, SceneObject* parent) {
  if (!GetPooledObject()) return nullptr;
  SceneObject* o = _waiting->Take();
  if (!o) return nullptr;
  o->SetParent(parent, false);
  o->GetTransform().SetPositionAndRotation(position, rotation);
  o->SetActive(true);
  if (Poolable* p = o->Get<Poolable>()) p->OnSpawnComplete();
  return o;
}
