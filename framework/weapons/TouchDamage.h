#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

#include <vector>

namespace framework {

class EffectPlayer;
class Health;

/// Damage dealt to the Health of what this object touches, on the target layers. Each Health is
/// hit at most once while the object stays switched on (a swing, a shot); the weapon sets the
/// damage and the crit flag before each use. Touches come from a trigger collider on this object
/// or from a projectile's cast.
class TouchDamage : public Component {
  SCRAPDAYS_COMPONENT(TouchDamage)
public:
  /// Layers whose objects take damage. JSON: a list of layer names.
  LayerMask TargetLayers = Layers::Bit(Layers::NameToLayer("Enemies"));
  /// Health taken per hit.
  float DamageCaused = 10;
  /// The hit counts as critical (passed on to the Health and its feedbacks).
  bool Crit = false;
  /// Played at the touched object's position at every hit; optional.
  Ref<EffectPlayer> HitEffect;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  /// Who gets the credit for the damage, and is never hurt by it (the weapon's character).
  void SetOwner(SceneObject* owner) { _owner = owner; }
  SceneObject* Owner() const { return _owner.Get(); }
  void SetDamage(float damage, bool crit) {
    DamageCaused = damage;
    Crit = crit;
  }
  /// Damages the Health of `target` (or of its parents) when it qualifies; true when it did.
  bool TryDamage(SceneObject& target);
  /// Whether `target` is on the target layers, alive, not the owner and not hit yet.
  bool CanDamage(SceneObject& target) const;
  /// Forgets the targets already hit, so that they can be hit again.
  void ClearHits() { _hit.clear(); }
  int HitCount() const { return _hitCount; }

private:
  Health* TargetHealth(SceneObject& target) const;
  bool AlreadyHit(const Health* h) const;

  Ref<SceneObject> _owner;
  std::vector<Ref<Health>> _hit;
  int _hitCount = 0;
};

} // namespace framework
