/*
 * Sends one pooled cap per SpawnParticle call along a jump tween, then gives it back and plays a
 * haptic as it lands. OnAwake builds the pool; if no template is set, later calls find no pool and
 * do nothing. Calls share no state but that pool, so several caps can be in the air at once.
 */
#include "game/Items/BottleCapsSpendParticleSystem.h"

#include "engine/scene/Registry.h"
#include "engine/tween/Tweens.h"
#include "framework/audio/Haptics.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Poolable.h"

namespace game {

REGISTER_COMPONENT(BottleCapsSpendParticleSystem);

namespace {
constexpr int InitialPoolSize = 15;
constexpr float JumpHeight = 8;
constexpr float JumpSeconds = 0.65f;
} // namespace

void BottleCapsSpendParticleSystem::Configure(const Config& cfg) {
  Singleton::Configure(cfg);
  cfg.Get("_pooledParticle", _pooledParticle);
}

void BottleCapsSpendParticleSystem::OnAwake() { InstantiateSimplePool(); }

void BottleCapsSpendParticleSystem::InstantiateSimplePool() {
  if (_pooledParticle.empty()) {
    LogError(TypeName(), "field '_pooledParticle': no pooled object has been set; no pool is built.");
    return;
  }
  SceneObject& holder = Object().CreateChild(Object().Name() + "_Pooler");
  ObjectPool& pool = holder.Add<ObjectPool>();
  pool.PooledTemplate = _pooledParticle;
  pool.PoolSize = InitialPoolSize;
  pool.CanGrow = true;
  pool.ShareIdleInstances = true;
  pool.KeepIdleUnderPool = false;
  pool.FillObjectPool();
  _pooler = &pool;
}

void BottleCapsSpendParticleSystem::SpawnParticle(const Vec3& worldDestination) {
  ObjectPool* pool = _pooler.Get();
  SceneObject* cap = pool ? pool->Spawn(GetTransform().Position(), math::Identity) : nullptr;
  // With no pool or no cap to be had, the call ends quietly: the caller gets no sign of it and no
  // haptic is played.
  if (!cap) return;
  // The tween belongs to the cap and stops with it, so the cap is alive whenever this runs.
  Tweens::Jump(cap->GetTransform(), worldDestination, JumpHeight, 1, JumpSeconds)
      .SetLink(*this)
      .OnComplete([this, cap] { OnLanded(*cap); });
}

// A cap without a Poolable is switched off instead, so that it does not stay visible at the
// destination.
void BottleCapsSpendParticleSystem::OnLanded(SceneObject& cap) {
  if (Poolable* p = cap.Get<Poolable>())
    p->ReturnToPool();
  else
    cap.SetActive(false);
  Haptics::Main().Play(HapticType::MediumImpact);
}

} // namespace game
