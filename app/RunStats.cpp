/*
 * Tallies character deaths from the event bus while enabled and, when a report is asked for, joins
 * them with the player record, the scene's inventory and the save store's write count. The record
 * and inventory are read at that moment, so both reports show the state at the time of the call.
 */
#include "app/RunStats.h"

#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Players/PlayerData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

// This baseline turns the store's running count into the run's own: 12 here and 21 at the end
// report 9 writes.
void RunStats::OnCreate() { _writesAtStart = SaveStore::WriteCount(); }
void RunStats::OnEnable() { EventBus<CharacterDeathEvent>::Add(this); }
void RunStats::OnDisable() { EventBus<CharacterDeathEvent>::Remove(this); }

// The conditional picks the counter itself, not a copy; a death that is not the player's counts as
// a kill, whoever caused it.
void RunStats::OnEvent(const CharacterDeathEvent& e) { ++(e.isPlayer ? _deaths : _kills); }

long RunStats::FileWrites() const { return SaveStore::WriteCount() - _writesAtStart; }

namespace {
const Inventory* RunInventory() {
  return World::Current() ? World::Current()->GetScene().FindFirst<Inventory>(false) : nullptr;
}
} // namespace

std::string RunStats::Text() const {
  const PlayerData& record = PlayerData::Instance();
  const Inventory* inventory = RunInventory();
  const std::string caps = inventory ? fmt::format("{}", inventory->CurrentBottleCaps()) : "no inventory";
  return fmt::format("Days reached: {}. Kills: {} (deaths {}). Caps: {}. Tutorial stage: {}. File writes: {}.",
                     record.Day, _kills, _deaths, caps, record.TutorialStage, FileWrites());
}

nlohmann::json RunStats::Json() const {
  const Inventory* inventory = RunInventory();
  return {{"day", PlayerData::Instance().Day},
          {"kills", _kills},
          {"deaths", _deaths},
          {"caps", inventory ? nlohmann::json(inventory->CurrentBottleCaps()) : nlohmann::json()},
          {"fileWrites", FileWrites()}};
}

} // namespace app
