#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "framework/weapons/WeaponStateEvent.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Players/PlayerDataEvent.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace app {

/// What a run earned and spent its caps on, for the summary: gates opened (and the day of each),
/// weapons unlocked, upgrades bought, caps earned and spent, counted from the record and the
/// inventory's events; the days played; and the projectiles the player's firearms fired, the
/// proof that the firearm was taken in hand.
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
  /// Every rise of the inventory's caps since the first frame (a refill's pay, cheats).
  long CapsEarned() const { return _capsEarned; }
  /// Days the record advanced since the first frame.
  int DaysPlayed() const;
  long PlayerProjectiles() const { return _projectiles; }
  /// "Gates opened: 1 (gate 1 on day 5). Weapons unlocked: 1. Upgrades bought: 3. Caps spent: 2100.
  /// Player projectiles fired: 40."
  std::string Text() const;
  /// {"gatesOpened": [{"id", "day"}], "weaponsUnlocked", "upgradesBought", "capsEarned", "capsSpent",
  /// "daysPlayed", "playerProjectiles"}
  nlohmann::json Json() const;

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
  long _capsEarned = 0;
  int _dayAtStart = 0;
  long _projectiles = 0;
};

} // namespace app
