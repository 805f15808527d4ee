#pragma once
#include "engine/anim/AnimatorParams.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

class Character;
enum class CharacterCondition;

/// A piece of character behaviour. The owning Character initialises it once and then, every frame
/// while the ability is enabled, runs its early, main and late steps and then its animator step.
class Ability : public Component {
public:
  /// When false the ability ignores its input and does no work (others can forbid it).
  bool AbilityPermitted = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Runs once, before the first ProcessAbility (or when asked again).
  virtual void Initialization();
  /// Registers the animator parameters this ability writes (after Initialization).
  virtual void InitializeAnimatorParameters() {}
  virtual void EarlyProcessAbility() {}
  /// Once per frame while enabled; permitted checks are up to the ability.
  virtual void ProcessAbility() {}
  virtual void LateProcessAbility() {}
  /// After every ability of the character ran its process steps.
  virtual void UpdateAnimator() {}
  /// The character came back (reset or respawn).
  virtual void ResetAbility() {}
  /// The character was respawned at a new place (after ResetAbility).
  virtual void OnRespawn() {}
  /// The character's condition changed (normal, frozen, dead).
  virtual void OnConditionChanged(CharacterCondition /*previous*/, CharacterCondition /*current*/) {}
  /// The character was paused or resumed (abilities stop what they were doing).
  virtual void OnCharacterPaused(bool /*paused*/) {}
  /// Abilities that keep running while the character is paused.
  virtual bool RunsWhilePaused() const { return false; }

  void PermitAbility(bool permitted) { AbilityPermitted = permitted; }
  Character* Owner() const { return _character.Get(); }
  bool Initialized() const { return _initialized; }

protected:
  /// Registers a parameter on the character's animator; -1 when the character has none.
  int RegisterAnimatorParameter(const std::string& name, AnimParamType type);
  AnimatorParams* Animator() const;

  Ref<Character> _character;

private:
  bool _initialized = false;
  friend class Character;
};

} // namespace framework
