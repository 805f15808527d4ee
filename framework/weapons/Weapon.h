#pragma once
#include "engine/scene/Component.h"

#include <string>

class Character;
class WeaponHandler;

/// A weapon held by a character's weapon handler.
class Weapon : public Component {
  SCRAPDAYS_COMPONENT(Weapon)
public:
  /// Name of the weapon (the handler sets it to the item id on equip).
  std::string WeaponID;

  void Configure(const Config& cfg) override;

  /// Called by the handler that holds it.
  virtual void SetOwner(Character* owner, WeaponHandler* handler);
  Character* Owner() const { return _owner; }
  WeaponHandler* Handler() const { return _handler; }
  virtual void WeaponInputStart() {}
  virtual void WeaponInputStop() {}

protected:
  Character* _owner = nullptr;
  WeaponHandler* _handler = nullptr;
};
