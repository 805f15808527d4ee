#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/events/CharacterEvents.h"
#include "framework/health/CallbackList.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class Character;
class EffectPlayer;
class HealthBar;

/// Hit points of a character or any damageable object. Running out kills it: the death
/// callbacks run, a CharacterDeathEvent goes on the bus (for characters), and after
/// DelayBeforeDestruction the object is switched off (or destroyed, when asked).
class Health : public Component {
  SCRAPDAYS_COMPONENT(Health)
public:
  /// Health at creation and after a revive (clamped to MaximumHealth).
  float InitialHealth = 10;
  /// Upper bound; ResetHealthToMaxHealth fills up to it.
  float MaximumHealth = 10;
  /// While true every Damage is ignored (Kill still works).
  bool Invulnerable = false;
  /// Game seconds from death to switching the object off.
  float DelayBeforeDestruction = 0;
  /// Switch the object off at death, after the delay. Off: the body stays.
  bool SwitchOffOnDeath = true;
  /// Destroy the object instead of switching it off (pooled objects keep this false).
  bool DestroyOnDeath = false;
  /// Played at the object's position on every damage taken; optional.
  Ref<EffectPlayer> DamageEffect;
  /// Played at the object's position at death; optional.
  Ref<EffectPlayer> DeathEffect;
  /// The bar above the object; the HealthBar on this object when not set.
  Ref<HealthBar> Bar;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  float CurrentHealth() const { return _current; }
  bool Dead() const { return _dead; }
  bool Alive() const { return !_dead; }
  /// Takes `amount` of health. Ignored (false) when dead, invulnerable, switched off or amount <= 0.
  bool Damage(float amount, SceneObject* instigator, bool crit = false);
  /// Kills at once, whatever the health and the invulnerability.
  void Kill(SceneObject* killer = nullptr);
  /// Alive again with InitialHealth; a pending switch-off from the last death is cancelled.
  void Revive();
  void ResetHealthToMaxHealth();
  /// Sets the health (clamped to [0, MaximumHealth]) without killing or feedback.
  void SetHealth(float value);
  /// Heals by `amount`, up to MaximumHealth; nothing when dead.
  void ReceiveHealth(float amount, SceneObject* instigator = nullptr);
  /// Pushes the values to the bar; `show` asks it to be displayed.
  void UpdateHealthBar(bool show);
  /// Whoever dealt the last damage, while it exists.
  SceneObject* LastInstigator() const { return _lastInstigator.Get(); }

  /// Called at every death, before the bus event. Returns an id for RemoveDeathListener.
  int AddDeathListener(std::function<void()> fn) { return _onDeath.Add(std::move(fn)); }
  void RemoveDeathListener(int id) { _onDeath.Remove(id); }
  /// Called at every damage and heal, before the bus event.
  int AddChangeListener(std::function<void(const HealthChangeEvent&)> fn) { return _onChange.Add(std::move(fn)); }
  void RemoveChangeListener(int id) { _onChange.Remove(id); }

private:
  void Changed(float previous, float amount, bool crit, SceneObject* instigator);
  void RaiseDeath(SceneObject* killer);
  void SwitchOffAfterDeath();

  float _current = 10;
  bool _dead = false;
  /// Counts deaths and revives, so that a switch-off scheduled in an earlier life is dropped.
  int _life = 0;
  Ref<SceneObject> _lastInstigator;
  Ref<Character> _character;
  CallbackList<> _onDeath;
  CallbackList<const HealthChangeEvent&> _onChange;
};

} // namespace framework
