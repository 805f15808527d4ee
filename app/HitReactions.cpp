#include "app/HitReactions.h"

#include "engine/render/CameraRig.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/Health.h"

namespace app {

namespace {
void Shake(float amplitude, float seconds) {
  if (CameraRig* rig = CameraRig::Current()) rig->Shake(amplitude, seconds);
}
} // namespace

HitReactions::HitReactions() {
  EventBus<HealthChangeEvent>::Add(this);
  EventBus<CharacterDeathEvent>::Add(this);
}

HitReactions::~HitReactions() {
  EventBus<HealthChangeEvent>::Remove(this);
  EventBus<CharacterDeathEvent>::Remove(this);
}

void HitReactions::OnEvent(const HealthChangeEvent& e) {
  if (!e.health || e.amount <= 0) return;
  Character* c = e.health->Get<Character>();
  if (!c) return;
  if (c->Type == CharacterType::Player) {
    Shake(0.12f, 0.25f);
    return;
  }
  // Only bodies that walk are pushed: they walk back into the fight, while a standing target
  // pushed out of reach would change what a weapon can hit.
  if (!e.instigator || e.current <= 0 || !c->FindAbility<MoveAbility>()) return;
  Vec3 away = c->GetTransform().Position() - e.instigator->GetTransform().Position();
  away.y = 0;
  const float length = glm::length(away);
  if (length < 1e-4f) return;
  c->KnockBack(away * (KnockDistance / length), KnockSeconds);
}

void HitReactions::OnEvent(const CharacterDeathEvent& e) {
  if (e.isPlayer || !e.health || e.health->MaximumHealth < StrongEnemyHealth) return;
  Shake(0.22f, 0.35f);
}

} // namespace app
