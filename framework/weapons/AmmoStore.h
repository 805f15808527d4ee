#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/weapons/WeaponStateEvent.h"

#include <string>

namespace framework {

class Weapon;

/// The ammunition of the weapon on the same object. It answers the weapon's enough-to-fire test,
/// takes ammunition when the weapon uses and loads the magazine when a reload ends. The game
/// overrides the refresh, consume and fill steps to draw from the player's inventory.
class AmmoStore : public Component, public EventListener<WeaponStateEvent> {
  SCRAPDAYS_COMPONENT(AmmoStore)
public:
  /// Which ammunition this is (matches the item definitions' ammunition id).
  std::string AmmoID;
  /// Rounds available outside the magazine; the configured value is the starting count.
  int AvailableAmmo = 0;
  /// Fill the magazine when the store starts.
  bool LoadOnStart = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnEvent(const WeaponStateEvent& e) override;

  /// Brings AvailableAmmo up to date from wherever the ammunition really lives (nothing here).
  virtual void RefreshAvailableAmmo() {}
  /// Whether the weapon can use once: the loaded rounds for a magazine, else the available ones.
  virtual bool EnoughAmmoToFire();
  /// One use: rounds out of the magazine, or out of the available count.
  virtual void ConsumeAmmo();
  /// End of a reload: moves rounds from the available count into the magazine.
  virtual void FillWeaponWithAmmo();
  /// Whether a reload would load anything.
  virtual bool CanFillMagazine();
  /// Start-time loading (LoadOnStart).
  virtual void LoadWeaponOnStart();

  Weapon* AmmoWeapon() const { return _weapon.Get(); }

protected:
  Ref<Weapon> _weapon;
};

} // namespace framework
