/*
 * Runs a character's abilities and holds the condition and pause they respond to. OnCreate()
 * collects the abilities, OnStart() initialises them, and Update() takes the whole list through
 * one step before the next step begins. Changes of condition and pause are passed on to the
 * abilities as direct calls. Die() switches the component off, and RespawnAt() brings it back:
 * place, enable, reset, then notify.
 */
#include "framework/character/Character.h"

#include "engine/anim/AnimatorParams.h"
#include "engine/core/Time.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Ability.h"
#include "framework/health/Health.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(Character);

void Character::Configure(const Config& cfg) {
  cfg.OneOf("CharacterType", Type, {{"Player", CharacterType::Player}, {"AI", CharacterType::AI}}, true);
  cfg.Get("PlayerID", PlayerID);
  cfg.GetRef("Model", Model);
  cfg.GetRef("CharacterAnimator", CharacterAnimator);
}

void Character::OnCreate() {
  // A configured animator wins; otherwise the model is searched first and the whole character
  // second, which finds an animator kept outside the model.
  if (!CharacterAnimator) CharacterAnimator = ModelObject().GetInChildren<AnimatorParams>(true);
  if (!CharacterAnimator) CharacterAnimator = Object().GetInChildren<AnimatorParams>(true);
  _health = Get<Health>();
  _controller = Get<MotionController>();
  CacheAbilities();
}

SceneObject& Character::ModelObject() const {
  SceneObject* m = Model.Get();
  return m ? *m : Object();
}

// Has to run again when abilities are added later. Before OnStart() it just gathers them;
// afterwards it also initialises the newcomers and leaves the others alone.
void Character::CacheAbilities() {
  _abilities.clear();
  for (Ability* a : Object().GetAllInChildren<Ability>(true)) _abilities.emplace_back(a);
  if (_initialized) InitializeAbilities();
}

std::vector<Ability*> Character::Abilities() const {
  std::vector<Ability*> out;
  for (auto& r : _abilities)
    if (Ability* a = r.Get()) out.push_back(a);
  return out;
}

// Each ability is initialised and registers its parameters before the next one starts, so it
// cannot count on abilities later in the list being ready.
void Character::InitializeAbilities() {
  for (auto& r : _abilities)
    if (Ability* a = r.Get(); a && !a->Initialized()) {
      a->Initialization();
      a->InitializeAnimatorParameters();
    }
}

void Character::OnStart() {
  _initialized = true;
  InitializeAbilities();
}

// The condition is not tested here: abilities of a frozen character still get their steps and have
// to react through OnConditionChanged() themselves.
bool Character::Runs(const Ability& a) const {
  return a.IsActiveAndEnabled() && a.Initialized() && (!_paused || a.RunsWhilePaused());
}

void Character::Update() {
  // Abilities can destroy things (weapons, abilities on children) while they run; the refs skip them.
  for (auto& r : _abilities)
    if (Ability* a = r.Get(); a && Runs(*a)) a->EarlyProcessAbility();
  // Runs() is asked again in each pass because an earlier step may have disabled an ability or
  // paused the character.
  for (auto& r : _abilities)
    if (Ability* a = r.Get(); a && Runs(*a)) a->ProcessAbility();
  for (auto& r : _abilities)
    if (Ability* a = r.Get(); a && Runs(*a)) a->LateProcessAbility();
  for (auto& r : _abilities)
    if (Ability* a = r.Get(); a && Runs(*a)) a->UpdateAnimator();
  if (_knockLeft > 0) {
    // The last slice is cut to the time left, so the push adds up exactly. For 1 unit over 0.25 s
    // at 0.1 s a frame, the velocity is 4 and the moves are 0.4, 0.4 and 0.2.
    const float dt = std::min(Time::Delta(), _knockLeft);
    _knockLeft -= dt;
    // The time runs down in any condition, so the part of a push that falls while the character is
    // frozen is lost, not postponed.
    if (_condition == CharacterCondition::Normal) Displace(_knockVelocity * dt);
  }
}

bool Character::Displace(const Vec3& displacement) {
  MotionController* controller = _controller.Get();
  if (!controller || !controller->IsActiveAndEnabled()) return false;
  controller->Move(displacement);
  return true;
}

// A new push replaces the one under way instead of adding to it. Refusing times of zero or less
// also protects the division.
void Character::KnockBack(const Vec3& displacement, float seconds) {
  if (_condition != CharacterCondition::Normal || seconds <= 0) return;
  _knockVelocity = displacement / seconds;
  _knockLeft = seconds;
}

void Character::SetCondition(CharacterCondition c) {
  if (c == _condition) return;
  CharacterCondition previous = _condition;
  // Stored before the abilities are told, so a nested call with the same condition returns at once
  // instead of notifying them twice.
  _condition = c;
  for (auto& r : _abilities)
    if (Ability* a = r.Get()) a->OnConditionChanged(previous, c);
}

void Character::Freeze() {
  if (_condition == CharacterCondition::Normal) SetCondition(CharacterCondition::Frozen);
}

// Acts on a frozen character only, so a thaw that arrives after death does not bring the character
// back to Normal.
void Character::UnFreeze() {
  if (_condition == CharacterCondition::Frozen) SetCondition(CharacterCondition::Normal);
}

void Character::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  for (auto& r : _abilities)
    if (Ability* a = r.Get()) a->OnCharacterPaused(paused);
}

void Character::Enable() { SetEnabled(true); }

void Character::Disable() {
  // The controller is a component of its own that stays enabled here, so its movement is zeroed
  // before this component stops updating.
  if (MotionController* mc = _controller.Get()) mc->SetMovement(Vec3(0));
  SetEnabled(false);
}

void Character::Die() {
  SetCondition(CharacterCondition::Dead);
  Disable();
}

// Pause and condition are restored and the Health revived before the abilities reset, so they
// start from a living character. The component is not enabled here; after Die() that takes
// Enable() or RespawnAt().
void Character::Reset() {
  SetPaused(false);
  SetCondition(CharacterCondition::Normal);
  if (Health* h = _health.Get()) h->Revive();
  for (auto& r : _abilities)
    if (Ability* a = r.Get()) a->ResetAbility();
}

// The order matters: the controller is enabled before it is teleported and turned, and the
// character is enabled before Reset(). The model's local turn is cleared only when Model is a
// separate object, since on the character's own object that would wipe out the rotation just set.
void Character::RespawnAt(const Vec3& position, const Quat& rotation, FacingDirection facing) {
  _facing = facing;
  GetTransform().SetPositionAndRotation(position, rotation);
  // A ragdoll death switches the capsule and the animator off; a reused character needs them back.
  if (AnimatorParams* a = CharacterAnimator.Get()) a->SetEnabled(true);
  if (MotionController* mc = _controller.Get()) {
    mc->SetEnabled(true);
    mc->Teleport(position);
    mc->SetDirection(rotation * math::Forward);
  }
  // The model turns with the character; its own turn is the facing ability's business from here.
  if (SceneObject* m = Model.Get(); m && m != &Object()) m->GetTransform().SetLocalRotation(math::Identity);
  Enable();
  Reset();
  // A separate pass after Reset(), so when one ability handles its respawn the others have already
  // been reset.
  for (auto& r : _abilities)
    if (Ability* a = r.Get()) a->OnRespawn();
}

} // namespace framework
