/*
 * Tracks what a run spent and gained by comparing the player record and inventory with a baseline
 * taken on the first Update. Gate openings and cap changes are gathered along the way, while
 * unlocks, upgrades and days are worked out as differences when a report is asked for. Record and
 * inventory events are ignored until the baseline exists, since there is nothing to compare them
 * with. Weapon events need no baseline and count from the moment the component is enabled.
 */
#include "app/SpendStats.h"

#include "engine/scene/World.h"
#include "framework/weapons/ProjectileWeapon.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

void SpendStats::OnCreate() { _gates.reserve(8); }
void SpendStats::OnEnable() {
  EventBus<PlayerDataEvent>::Add(this);
  EventBus<ResourcesInventoryEvent>::Add(this);
  EventBus<WeaponStateEvent>::Add(this);
}
void SpendStats::OnDisable() {
  EventBus<PlayerDataEvent>::Remove(this);
  EventBus<ResourcesInventoryEvent>::Remove(this);
  EventBus<WeaponStateEvent>::Remove(this);
}

void SpendStats::OnEvent(const WeaponStateEvent& e) {
  if (e.state != WeaponState::Use) return;
  const auto* firearm = dynamic_cast<const ProjectileWeapon*>(e.weapon);
  if (!firearm) return;
  // The weapon's object and its parents are searched for the player's tag, so shots from weapons
  // held by others are left out. Returning at the first match counts a use once.
  for (const SceneObject* o = &firearm->Object(); o; o = o->Parent())
    if (o->CompareTag("Player")) {
      _projectiles += firearm->ProjectilesPerShot;
      return;
    }
}

// Level 1 adds nothing, so unlocking a weapon at that level does not look like an upgrade: levels
// 1, 3 and 4 give 0 + 2 + 3 = 5.
int SpendStats::LevelsAboveOne() {
  int sum = 0;
  for (const auto& w : PlayerData::Instance().WeaponsLevels) sum += std::max(0, w.Level - 1);
  return sum;
}

// The record is loaded by the time the first frame runs; what it holds then is not this run's.
void SpendStats::Baseline() {
  if (_baselined) return;
  _baselined = true;
  const PlayerData& record = PlayerData::Instance();
  _unlockedAtStart = record.UnclockedWeapons.size();
  _levelsAtStart = LevelsAboveOne();
  _dayAtStart = record.Day;
  for (const auto& g : record.ProgressGatesInfos)
    if (g.AlreadyOpened) _openAtStart.push_back(g.ProgressGatesId);
  if (World* w = World::Current())
    if (const Inventory* inventory = w->GetScene().FindFirst<Inventory>(false))
      _lastCaps = inventory->CurrentBottleCaps();
}

void SpendStats::Update() {
  Baseline();
  WatchGates();
}

void SpendStats::OnEvent(const PlayerDataEvent& e) {
  if (!_baselined) return;
  if (e.EventType == PlayerDataEventType::MoneySpentOnProgressGateChanged) WatchGates();
}

// The day stored is the record's day when an opening is first noticed. Looking both each frame and
// on gate payments keeps that close to the moment the gate opened.
void SpendStats::WatchGates() {
  const PlayerData& record = PlayerData::Instance();
  for (const auto& g : record.ProgressGatesInfos) {
    if (!g.AlreadyOpened) continue;
    const int id = g.ProgressGatesId;
    // Gates open at the baseline and gates already noted are both skipped, so repeated calls add a
    // gate once.
    const bool known = std::find(_openAtStart.begin(), _openAtStart.end(), id) != _openAtStart.end() ||
                       std::any_of(_gates.begin(), _gates.end(), [id](const OpenedGate& o) { return o.id == id; });
    if (!known) _gates.push_back({id, record.Day});
  }
}

void SpendStats::OnEvent(const ResourcesInventoryEvent& e) {
  if (!_baselined) return;
  World* w = World::Current();
  const Inventory* inventory = w ? w->GetScene().FindFirst<Inventory>(false) : nullptr;
  if (!inventory) return;
  const int caps = inventory->CurrentBottleCaps();
  // A load sets the saved caps without a change event: they were neither earned nor spent here.
  if (e.InventoryEventType == ResourcesInventoryEventType::InventoryLoaded) {
    _lastCaps = caps;
    return;
  }
  if (e.InventoryEventType != ResourcesInventoryEventType::BottleCapsChanged) return;
  // Falls and rises are summed apart, not netted: 100 to 70 to 90 caps is 30 spent and 20 earned.
  // A negative _lastCaps means no earlier amount is known, so that change only sets it.
  if (_lastCaps >= 0 && caps < _lastCaps) _capsSpent += _lastCaps - caps;
  if (_lastCaps >= 0 && caps > _lastCaps) _capsEarned += caps - _lastCaps;
  _lastCaps = caps;
}

int SpendStats::WeaponsUnlocked() const {
  // The sizes are unsigned; subtracting at most the current size gives 0 instead of wrapping if
  // the list has shrunk, as 2 - min(3, 2) shows.
  return static_cast<int>(PlayerData::Instance().UnclockedWeapons.size() -
                          std::min(_unlockedAtStart, PlayerData::Instance().UnclockedWeapons.size()));
}

// Before the baseline there is no starting day to subtract, so the answer is 0.
int SpendStats::DaysPlayed() const { return _baselined ? std::max(0, PlayerData::Instance().Day - _dayAtStart) : 0; }

int SpendStats::UpgradesBought() const { return std::max(0, LevelsAboveOne() - _levelsAtStart); }

std::string SpendStats::Text() const {
  std::string gates;
  for (const auto& g : _gates) gates += fmt::format("{}gate {} on day {}", gates.empty() ? "" : ", ", g.id, g.day);
  return fmt::format(
      "Gates opened: {}{}. Weapons unlocked: {}. Upgrades bought: {}. Caps spent: {}. Player projectiles fired: {}.",
      _gates.size(), gates.empty() ? "" : " (" + gates + ")", WeaponsUnlocked(), UpgradesBought(), _capsSpent,
      _projectiles);
}

nlohmann::json SpendStats::Json() const {
  nlohmann::json gates = nlohmann::json::array();
  for (const auto& g : _gates) gates.push_back({{"id", g.id}, {"day", g.day}});
  return {{"gatesOpened", gates},          {"weaponsUnlocked", WeaponsUnlocked()}, {"upgradesBought", UpgradesBought()},
          {"capsEarned", _capsEarned},     {"capsSpent", _capsSpent},              {"daysPlayed", DaysPlayed()},
          {"playerProjectiles", _projectiles}};
}

} // namespace app
