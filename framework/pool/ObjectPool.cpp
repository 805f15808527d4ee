/*
 * Hands out instances of one template from an idle set that it finds or creates on demand.
 * FillObjectPool settles which set _waiting refers to and tops it up. GetPooledObject fills if
 * there is no set yet, peeks, and grows when nothing is free. Spawn takes the same path, then
 * removes the instance from the free list, places it and activates it. The instance lists belong
 * to the idle set, so pools that share a set draw on the same instances.
 */
#include "framework/pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/Poolable.h"

namespace framework {

REGISTER_COMPONENT(ObjectPool);

void ObjectPool::Configure(const Config& cfg) {
  cfg.Get("PooledTemplate", PooledTemplate);
  cfg.Get("PoolSize", PoolSize);
  cfg.Get("CanGrow", CanGrow);
  cfg.Get("ShareIdleInstances", ShareIdleInstances);
  cfg.Get("KeepIdleUnderPool", KeepIdleUnderPool);
  _configured = true;
}

void ObjectPool::OnCreate() {
  if (_configured) FillObjectPool();
}

void ObjectPool::OnDestroy() {
  // A nested idle set goes with this object; a root one of our own would be left orphaned.
  IdleInstances* w = _waiting.Get();
  if (w && !w->Shared && w->Object().Parent() != &Object()) Destroy(&w->Object());
}

IdleInstances* ObjectPool::FindSharedIdleInstances() const {
  World* world = World::Current();
  if (!world) return nullptr;
  for (IdleInstances* w : world->GetScene().FindAll<IdleInstances>(false))
    if (w->Shared && !w->Destroying() && w->TemplateId == PooledTemplate) return w;
  return nullptr;
}

IdleInstances& ObjectPool::CreateIdleInstances() {
  const bool nested = KeepIdleUnderPool && !ShareIdleInstances;
  std::string name = (ShareIdleInstances ? "[SharedPool] " : "[ObjectPool] ") + PooledTemplate;
  SceneObject& holder = World::Current()->GetScene().Create(std::move(name), nested ? &Object() : nullptr);
  IdleInstances& w = holder.Add<IdleInstances>();
  w.TemplateId = PooledTemplate;
  w.Shared = ShareIdleInstances;
  return w;
}

void ObjectPool::FillObjectPool() {
  if (PooledTemplate.empty()) {
    LogError(StaticTypeName, "field 'PooledTemplate': no template is set; the pool stays empty.");
    return;
  }
  if (!World::Current()) return;
  if (!_waiting && ShareIdleInstances) _waiting = FindSharedIdleInstances();
  if (!_waiting) _waiting = &CreateIdleInstances();
  // The count includes instances in use. With 10 alive, a PoolSize of 15 adds 5 and a PoolSize of
  // 8 adds none.
  for (int alive = _waiting->AliveCount(); alive < PoolSize; ++alive)
    if (!_waiting->CreateInstance()) break;
}

SceneObject* ObjectPool::Grow() { return CanGrow && _waiting ? _waiting->CreateInstance() : nullptr; }

SceneObject* ObjectPool::GetPooledObject() {
  if (!_waiting) FillObjectPool();
  if (!_waiting) return nullptr;
  if (SceneObject* o = _waiting->Peek()) return o;
  return Grow();
}

SceneObject* ObjectPool::Spawn(const Vec3& position, const Quat& rotation, SceneObject* parent) {
  // This leaves a usable instance at the end of the free list, newly created if need be, and Take
  // then removes it.
  if (!GetPooledObject()) return nullptr;
  SceneObject* o = _waiting->Take();
  if (!o) return nullptr;
  o->SetParent(parent, false);
  o->GetTransform().SetPositionAndRotation(position, rotation);
  // Activation follows placement so that the object's enable work sees its final parent and pose.
  o->SetActive(true);
  if (Poolable* p = o->Get<Poolable>()) p->OnSpawnComplete();
  return o;
}

} // namespace framework
