#include "framework/feedback/DamageNumbers.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"

#include <algorithm>
#include <cmath>

namespace framework {

DamageNumbers::DamageNumbers() { EventBus<HealthChangeEvent>::Add(this); }
DamageNumbers::~DamageNumbers() { EventBus<HealthChangeEvent>::Remove(this); }

void DamageNumbers::OnEvent(const HealthChangeEvent& e) {
  if (!e.health || e.amount <= 0) return;
  // The player reads their own hits off the health bar; numbers are for what the player hits.
  if (const Character* c = e.health->Get<Character>(); c && c->Type == CharacterType::Player) return;
  Spawn(e.health->GetTransform().Position() + Vec3(0, Height, 0), e.amount, e.crit);
}

void DamageNumbers::Spawn(const Vec3& origin, float damage, bool crit) {
  // The oldest slot is always the next one: slots are handed out in turn.
  Number& n = _numbers[static_cast<size_t>(_next)];
  _next = (_next + 1) % Capacity;
  // A graze of 0.4 still hit: it reads 1, never 0.
  n.value = std::max(1, static_cast<int>(std::lround(damage)));
  n.crit = crit;
  n.start = Time::GameTime();
  n.live = true;
  // Numbers of hits in quick succession on one body fan out instead of covering each other.
  const float side = static_cast<float>(_next % 5 - 2) * 0.18f;
  n.origin = origin + Vec3(side, 0, 0);
}

bool DamageNumbers::Alive(const Number& n) const { return n.live && Time::GameTime() - n.start < Lifetime; }

Vec3 DamageNumbers::PositionOf(const Number& n) const {
  const float t = std::clamp(static_cast<float>(Time::GameTime() - n.start) / Lifetime, 0.0f, 1.0f);
  // Quick rise that settles: the number pops off the hit and then hangs to be read.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  return n.origin + Vec3(0, Rise * eased, 0);
}

float DamageNumbers::AlphaOf(const Number& n) const {
  const float t = std::clamp(static_cast<float>(Time::GameTime() - n.start) / Lifetime, 0.0f, 1.0f);
  return t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
}

} // namespace framework
