#pragma once
#include "engine/scene/Component.h"

class Character;

/// A piece of character behaviour. The owning Character initialises it once and then calls
/// ProcessAbility every frame while the ability is enabled.
class Ability : public Component {
public:
  /// When false the ability ignores its input and does no work (others can forbid it).
  bool AbilityPermitted = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Runs once, before the first ProcessAbility (or when asked again).
  virtual void Initialization();
  /// Once per frame while enabled and permitted checks are up to the ability.
  virtual void ProcessAbility() {}
  /// After every ability of the character ran ProcessAbility.
  virtual void UpdateAnimator() {}
  /// The character came back (respawn or reset).
  virtual void ResetAbility() {}

  void PermitAbility(bool permitted) { AbilityPermitted = permitted; }
  Character* Owner() const { return _character; }
  bool Initialized() const { return _initialized; }

protected:
  Character* _character = nullptr;

private:
  bool _initialized = false;
  friend class Character;
};
