/*
 * Keeps a health value and turns changes to it into bar updates, callbacks and bus events. Damage
 * and ReceiveHealth both report through Changed; Damage then calls Kill when nothing is left, and
 * Kill schedules the switch-off. SetHealth and ResetHealthToMaxHealth move only the value and the
 * bar, so they raise no event and do not bring a dead object back.
 */
#include "framework/health/Health.h"

#include "engine/core/EventBus.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/health/HealthBar.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(Health);

void Health::Configure(const Config& cfg) {
  cfg.Get("InitialHealth", InitialHealth);
  cfg.Above("MaximumHealth", MaximumHealth, 0);
  cfg.Get("Invulnerable", Invulnerable);
  cfg.Get("DelayBeforeDestruction", DelayBeforeDestruction);
  cfg.Get("SwitchOffOnDeath", SwitchOffOnDeath);
  cfg.Get("DestroyOnDeath", DestroyOnDeath);
  cfg.GetRef("DamageEffect", DamageEffect);
  cfg.GetRef("DeathEffect", DeathEffect);
  cfg.GetRef("Bar", Bar);
}

void Health::OnCreate() {
  _character = GetInParents<Character>();
  if (!Bar) Bar = Get<HealthBar>();
  _current = std::clamp(InitialHealth, 0.0f, MaximumHealth);
  if (EffectPlayer* e = DamageEffect.Get()) e->Initialization(&Object());
  if (EffectPlayer* e = DeathEffect.Get()) e->Initialization(&Object());
  UpdateHealthBar(false);
}

bool Health::Damage(float amount, SceneObject* instigator, bool crit) {
  if (_dead || Invulnerable || amount <= 0 || !IsActiveAndEnabled()) return false;
  float previous = _current;
  _current = std::max(0.0f, _current - amount);
  _lastInstigator = instigator;
  if (EffectPlayer* e = DamageEffect.Get()) e->Play(GetTransform().Position());
  // The event carries the full hit, not the health lost: a hit of 8 on 3 health goes from 3 to 0
  // and reports 8. Listeners run before the death check, so they see an object at 0 that is not
  // yet dead, and one that heals it here prevents the Kill.
  Changed(previous, amount, crit, instigator);
  if (_current <= 0) Kill(instigator);
  return true;
}

void Health::Changed(float previous, float amount, bool crit, SceneObject* instigator) {
  UpdateHealthBar(true);
  HealthChangeEvent e{this, previous, _current, MaximumHealth, amount, crit, instigator};
  _onChange.Invoke(e);
  EventBus<HealthChangeEvent>::Trigger(e);
}

void Health::Kill(SceneObject* killer) {
  if (_dead) return;
  if (!killer) killer = _lastInstigator.Get();
  _current = 0;
  // Set before the callbacks run, so that a Damage or Kill made from one of them returns at once
  // instead of starting a second death.
  _dead = true;
  ++_life;
  UpdateHealthBar(false);
  if (Character* c = _character.Get()) c->Die();
  _onDeath.Invoke();
  RaiseDeath(killer);
  if (EffectPlayer* e = DeathEffect.Get()) e->Play(GetTransform().Position());
  SwitchOffAfterDeath();
}

void Health::RaiseDeath(SceneObject* killer) {
  // Only characters are deaths the game counts; a broken crate is not an enemy killed.
  Character* c = _character.Get();
  if (!c) return;
  EventBus<CharacterDeathEvent>::Trigger(CharacterDeathEvent{c, c->Type == CharacterType::Player, killer, this});
}

void Health::SwitchOffAfterDeath() {
  if (!SwitchOffOnDeath && !DestroyOnDeath) return;
  // The delayed step remembers the life it belongs to. If this death makes _life 1, a revive makes
  // it 2 and another death 3; the callback holding 1 then does nothing, although _dead is true
  // again.
  const int life = _life;
  CallLater(
      [this, life] {
        // A pooled object may have been revived and reused before the delay ran out.
        if (!_dead || life != _life) return;
        if (DestroyOnDeath)
          Destroy(&Object());
        else
          Object().SetActive(false);
      },
      std::max(0.0f, DelayBeforeDestruction));
}

void Health::Revive() {
  _current = std::clamp(InitialHealth, 0.0f, MaximumHealth);
  _dead = false;
  ++_life;
  _lastInstigator = nullptr;
  // A body back from the pool has not been hit: its bar waits for the first hit.
  if (HealthBar* b = Bar.Get()) b->HideUntilNextChange();
  UpdateHealthBar(false);
}

void Health::ResetHealthToMaxHealth() {
  _current = MaximumHealth;
  UpdateHealthBar(false);
}

void Health::SetHealth(float value) {
  _current = std::clamp(value, 0.0f, MaximumHealth);
  UpdateHealthBar(false);
}

void Health::ReceiveHealth(float amount, SceneObject* instigator) {
  if (_dead || amount <= 0) return;
  float previous = _current;
  _current = std::min(MaximumHealth, _current + amount);
  // A heal is reported as a negative amount, and in full even when the maximum cuts it short: 8 of
  // 10 healed by 5 ends at 10 and reports -5.
  Changed(previous, -amount, false, instigator);
}

void Health::UpdateHealthBar(bool show) {
  if (HealthBar* b = Bar.Get()) b->UpdateBar(_current, 0, MaximumHealth, show);
}

} // namespace framework
