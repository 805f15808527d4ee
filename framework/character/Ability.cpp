/*
 * Links an ability to its Character and reaches the animator through it; without a character the
 * animator is null and registering a parameter yields -1.
 */
#include "framework/character/Ability.h"

#include "engine/scene/Config.h"
#include "framework/character/Character.h"

namespace framework {

void Ability::Configure(const Config& cfg) { cfg.Get("AbilityPermitted", AbilityPermitted); }

void Ability::OnCreate() { _character = GetInParents<Character>(); }

// Overrides need to call this version: the flag set here is what Character tests before running an
// ability, and without it the ability would be skipped each frame and initialised again on the
// next pass.
void Ability::Initialization() {
  if (!_character) _character = GetInParents<Character>();
  _initialized = true;
}

AnimatorParams* Ability::Animator() const {
  Character* c = _character.Get();
  return c ? c->Animator() : nullptr;
}

int Ability::RegisterAnimatorParameter(const std::string& name, AnimParamType type) {
  AnimatorParams* a = Animator();
  return a ? a->Register(name, type) : -1;
}

} // namespace framework
