/*
 * Hands out and takes back pick-ups through one ObjectPool per name, created on first demand under
 * the scene's PickupPool object. Take finds or creates that component, then the pool, and spawns
 * at the template's own pose. Remove goes through the object's Poolable, so it needs no name.
 */
#include "game/Items/PickupPool.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Poolable.h"

namespace game {

REGISTER_COMPONENT(PickupPool);

namespace {
// The placement a template gives its root, which a freshly created copy would have.
void TemplatePose(const std::string& templateId, Vec3& position, Quat& rotation) {
  const std::shared_ptr<const nlohmann::json> t = Assets::LoadJson("templates/" + templateId);
  if (!t || !t->is_object()) return;
  try {
    // Position is read first, so it still applies when the rotation turns out to be malformed.
    if (t->contains("position")) position = (*t)["position"].get<Vec3>();
    if (t->contains("rotation")) rotation = math::Euler((*t)["rotation"].get<Vec3>());
  } catch (const std::exception&) {
    // The template builder reports a bad pose when it builds the copies.
  }
}
} // namespace

void PickupPool::Configure(const Config& cfg) { cfg.Get("InitialSize", InitialSize); }

PickupPool* PickupPool::Instance() {
  // The cached component is reused only while its object is alive; otherwise the current scene is
  // searched and, failing that, a new holder is created.
  if (PickupPool* live = _instance.Get(); live && !live->Object().Destroying()) return live;
  World* world = World::Current();
  if (!world) return nullptr;
  PickupPool* found = world->GetScene().FindFirst<PickupPool>(false);
  if (!found) found = &world->GetScene().Create("[Pickups]").Add<PickupPool>();
  _instance = found;
  return found;
}

std::string PickupPool::TemplateOf(const std::string& name) {
  // "Scrap" becomes "pickups/Scrap", while "props/Scrap" stays as it is.
  return name.find('/') == std::string::npos ? "pickups/" + name : name;
}

PickupPool::Entry* PickupPool::PoolFor(const std::string& name) {
  for (Entry& e : _pools)
    if (e.name == name && e.pool) return &e;
  return nullptr;
}

PickupPool::Entry& PickupPool::CreatePool(const std::string& name) {
  std::erase_if(_pools, [&](const Entry& e) { return e.name == name; });
  const std::string templateId = TemplateOf(name);
  SceneObject& holder = Object().CreateChild(name);
  ObjectPool& pool = holder.Add<ObjectPool>();
  // The settings must be in place before FillObjectPool, which builds the first copies from them.
  pool.PooledTemplate = templateId;
  pool.PoolSize = InitialSize;
  pool.CanGrow = true;
  pool.ShareIdleInstances = false;
  pool.KeepIdleUnderPool = true;
  pool.FillObjectPool();
  Entry& e = _pools.emplace_back();
  e.name = name;
  e.pool = &pool;
  // Stored with the entry, so later spawns need not read the template again.
  TemplatePose(templateId, e.position, e.rotation);
  return e;
}

SceneObject* PickupPool::Take(const std::string& name) {
  PickupPool* self = Instance();
  if (!self || name.empty()) return nullptr;
  Entry* e = self->PoolFor(name);
  if (!e) e = &self->CreatePool(name);
  ObjectPool* pool = e->pool.Get();
  return pool ? pool->Spawn(e->position, e->rotation) : nullptr;
}

void PickupPool::Remove(SceneObject& pickup) {
  // An object already being destroyed must not go back into a pool.
  if (pickup.Destroying()) return;
  if (Poolable* p = pickup.Get<Poolable>())
    p->ReturnToPool(); // destroys it when it has no pool
  else
    Destroy(&pickup);
}

} // namespace game
