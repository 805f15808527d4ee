#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Namespace.h"

#include <string>
#include <vector>

namespace engine {
class AnimatorParams;
class MotionController;
} // namespace engine

namespace framework {

class Ability;
class Health;

enum class CharacterType { Player = 0, AI = 1 };
enum class CharacterCondition { Normal = 0, Frozen = 1, Dead = 2 };
/// The side a character faces after a respawn; 3D models take their facing from the rotation.
enum class FacingDirection { West = 0, East = 1, North = 2, South = 3 };

/// A player or AI character: its type, condition and the abilities on it and its children.
/// Abilities are processed by the character once per frame, in the order they were found
/// (this object's components first, then the children depth first).
class Character : public Component {
  SCRAPDAYS_COMPONENT(Character)
public:
  /// Player or AI; AI deaths count as enemy deaths. JSON "CharacterType": 0 player, 1 AI.
  CharacterType Type = CharacterType::Player;
  /// Identifies a player character when there are several ("Player1").
  std::string PlayerID = "Player1";
  /// Object holding the visual; the facing ability turns it. This object when empty.
  Ref<SceneObject> Model;
  /// Animator parameters the abilities write; looked up on the model, then here and below.
  Ref<AnimatorParams> CharacterAnimator;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;
  void Update() override;

  CharacterCondition Condition() const { return _condition; }
  /// Changes the condition and tells every ability.
  void SetCondition(CharacterCondition c);
  /// Stops the character where it is (abilities see the frozen condition) until UnFreeze.
  void Freeze();
  void UnFreeze();

  /// Turns the character component on again (after a death or Disable).
  void Enable();
  /// Turns the character component off and stops its controller: no ability runs until Enable
  /// or a respawn.
  void Disable();
  /// Back to normal: full health, every ability reset. The object stays where it is.
  void Reset();
  /// Moves the character to `position` facing along `rotation`, alive and enabled.
  void RespawnAt(const Vec3& position, const Quat& rotation, FacingDirection facing = FacingDirection::East);
  FacingDirection Facing() const { return _facing; }
  /// Called by the character's Health when it runs out: dead, and the component turned off.
  void Die();

  /// While paused only the abilities that run while paused are processed; every ability is told.
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }

  SceneObject& ModelObject() const;
  AnimatorParams* Animator() const { return CharacterAnimator.Get(); }
  Health* CharacterHealth() const { return _health.Get(); }
  /// The capsule that moves the character (on its own object), or null.
  MotionController* Controller() const { return _controller.Get(); }

  /// Moves the character now by `displacement` through its controller, which slides it along
  /// solids and never through them. Pushes that are not walking (a knock-back) go this way
  /// only, so whatever moves the character owns them too. False without a controller.
  bool Displace(const Vec3& displacement);
  /// A short push by `displacement` spread over `seconds` of game time, a slice each update; a
  /// new push replaces one still under way. Dead or frozen characters are not pushed.
  void KnockBack(const Vec3& displacement, float seconds);
  bool KnockedBack() const { return _knockLeft > 0; }

  /// The abilities in processing order (destroyed ones left out).
  std::vector<Ability*> Abilities() const;
  template <class A> A* FindAbility() const {
    for (auto& r : _abilities)
      if (auto* t = engine::ComponentCast<A>(r.Get())) return t;
    return nullptr;
  }
  template <class A> std::vector<A*> FindAbilities() const {
    std::vector<A*> out;
    for (auto& r : _abilities)
      if (auto* t = engine::ComponentCast<A>(r.Get())) out.push_back(t);
    return out;
  }
  /// Looks for abilities again (after abilities were added at run time) and initialises new ones.
  void CacheAbilities();

private:
  void InitializeAbilities();
  bool Runs(const Ability& a) const;

  CharacterCondition _condition = CharacterCondition::Normal;
  FacingDirection _facing = FacingDirection::East;
  bool _paused = false;
  bool _initialized = false;
  std::vector<Ref<Ability>> _abilities;
  Ref<Health> _health;
  Ref<MotionController> _controller;
  Vec3 _knockVelocity{0};
  float _knockLeft = 0;
};

} // namespace framework
