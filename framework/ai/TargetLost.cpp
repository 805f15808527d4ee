/*
 * Decides whether the brain's target still counts and, as a side effect, clears it on the brain
 * when it does not. DetectTargetInRadius filters its hits with the same IsGone(), so both agree on
 * what is worth pursuing.
 */
#include "framework/ai/TargetLost.h"

#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"

namespace framework {

REGISTER_COMPONENT(TargetLost);

bool TargetLost::IsGone(const SceneObject& target) {
  if (!target.IsActiveInTree()) return true;
  if (const Character* c = target.Get<Character>(); c && c->Condition() == CharacterCondition::Dead) return true;
  // Either the condition or the Health alone can mark a target dead; an active object with neither
  // component counts as present.
  const Health* h = target.Get<Health>();
  return h && h->Dead();
}

bool TargetLost::Decide() {
  Brain* brain = _brain.Get();
  if (!brain) return true;
  SceneObject* target = brain->Target();
  if (target && !IsGone(*target)) return false;
  brain->SetTarget(nullptr);
  return true;
}

} // namespace framework
