#include "framework/character/Character.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Ability.h"

REGISTER_COMPONENT(Character);

void Character::Configure(const Config& cfg) {
  int type = static_cast<int>(Type);
  if (cfg.Get("CharacterType", type)) Type = type == 1 ? CharacterType::AI : CharacterType::Player;
  cfg.Get("PlayerID", PlayerID);
}

void Character::OnCreate() { CacheAbilities(); }

void Character::CacheAbilities() { _abilities = Object().GetAllInChildren<Ability>(true); }

void Character::OnStart() {
  for (Ability* a : _abilities)
    if (!a->Initialized()) a->Initialization();
  _initialized = true;
}

void Character::Update() {
  for (Ability* a : _abilities)
    if (a->IsActiveAndEnabled() && a->Initialized()) a->ProcessAbility();
  for (Ability* a : _abilities)
    if (a->IsActiveAndEnabled() && a->Initialized()) a->UpdateAnimator();
}

void Character::Freeze() { _condition = CharacterCondition::Frozen; }
void Character::UnFreeze() {
  if (_condition == CharacterCondition::Frozen) _condition = CharacterCondition::Normal;
}

void Ability::Configure(const Config& cfg) { cfg.Get("AbilityPermitted", AbilityPermitted); }

void Ability::OnCreate() { _character = GetInParents<Character>(); }

void Ability::Initialization() {
  if (!_character) _character = GetInParents<Character>();
  _initialized = true;
}
