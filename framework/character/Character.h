#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

class Ability;

enum class CharacterType { Player = 0, AI = 1 };
enum class CharacterCondition { Normal = 0, Frozen = 1, Dead = 2 };

/// A player or AI character: its type, condition and the abilities on it and its children.
/// Abilities are processed by the character once per frame, in the order they were found.
class Character : public Component {
  SCRAPDAYS_COMPONENT(Character)
public:
  /// Player or AI; AI deaths count as enemy deaths.
  CharacterType Type = CharacterType::Player;
  /// Identifies a player character when there are several ("Player1").
  std::string PlayerID = "Player1";

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;
  void Update() override;

  CharacterCondition Condition() const { return _condition; }
  void SetCondition(CharacterCondition c) { _condition = c; }
  void Freeze();
  void UnFreeze();

  const std::vector<Ability*>& Abilities() const { return _abilities; }
  template <class A> A* FindAbility() const {
    for (Ability* a : _abilities)
      if (auto* t = dynamic_cast<A*>(a)) return t;
    return nullptr;
  }
  template <class A> std::vector<A*> FindAbilities() const {
    std::vector<A*> out;
    for (Ability* a : _abilities)
      if (auto* t = dynamic_cast<A*>(a)) out.push_back(t);
    return out;
  }
  /// Looks for abilities again (after abilities were added at run time).
  void CacheAbilities();

private:
  CharacterCondition _condition = CharacterCondition::Normal;
  std::vector<Ability*> _abilities;
  bool _initialized = false;
};
