#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "framework/weapons/WeaponStateEvent.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Players/PlayerDataEvent.h"

#include <string>
#include <vector>

namespace app {

/// What a run spent its caps on, for the summary: gates opened (and the day of each), weapons
/// unlocked, upgrades bought and caps spent, counted from the record and the inventory's events;
/// and the projectiles the player's firearms fired, the proof that the firearm was taken in hand.
class SpendStats : public Component,
                   public EventListener<PlayerDataEvent>,
                   public EventListener<ResourcesInventoryEvent>,
                   public EventListener<WeaponStateEvent> {
  SCRAPDAYS_COMPONENT(SpendStats)
public:
  struct OpenedGate {
    int id;
    int day;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(const PlayerDataEvent& e) override;
  void OnEvent(const ResourcesInventoryEvent& e) override;
  void OnEvent(const WeaponStateEvent& e) override;

  const std::vector<OpenedGate>& GatesOpened() const { return _gates; }
  int WeaponsUnlocked() const;
  int UpgradesBought() const;
  long CapsSpent() const { return _capsSpent; }
  long PlayerProjectiles() const { return _projectiles; }
  /// "Gates opened: 1 (gate 1 on day 5). Weapons unlocked: 1. Upgrades bought: 3. Caps spent: 2100.
  /// Player projectiles fired: 40."
  std::string Text() const;

private:
  void Baseline();
  void WatchGates();
  static int LevelsAboveOne();

  bool _baselined = false;
  size_t _unlockedAtStart = 0;
  int _levelsAtStart = 0;
  std::vector<int> _openAtStart;
  std::vector<OpenedGate> _gates;
  int _lastCaps = -1;
  long _capsSpent = 0;
  long _projectiles = 0;
};

} // namespace app
