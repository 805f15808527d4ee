// Feeds raw bytes to the save-record readers: the player record and the inventory record. Whatever
// a reader accepts must write back and read again to the same record, and a loaded inventory
// record must go through the inventory itself without harm (ids from it become asset paths).
#include "FuzzJson.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/SerializedInventory.h"
#include "game/Players/SerializedPlayerData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
void PlayerRecord(const nlohmann::json& j) {
  SerializedPlayerData record;
  std::string error;
  if (!SerializedPlayerData::FromJson(j, record, error)) {
    if (error.empty()) __builtin_trap(); // a refusal always says why
    return;
  }
  SerializedPlayerData again;
  if (!SerializedPlayerData::FromJson(record.ToJson(), again, error) || !(again == record)) __builtin_trap();
}

Inventory& TheInventory() {
  // One world and inventory for the whole run; saves go to a private folder, never written
  // because the world is not stepped.
  static World* world = [] {
    SaveStore::SetDataDir(std::filesystem::temp_directory_path() / "scrapdays-fuzz-saves");
    return new World();
  }();
  static Inventory* inventory = &world->GetScene().Create("Inventory").Add<Inventory>();
  return *inventory;
}

void InventoryRecord(const nlohmann::json& j) {
  SerializedInventory record = SerializedInventory::FromJson(j, "fuzz.inventory");
  if (!(SerializedInventory::FromJson(record.ToJson(), "again") == record)) __builtin_trap(); // reads back the same
  Inventory& inv = TheInventory();
  inv.ExtractSerializedInventory(&record);
  for (auto& w : inv.GetEquippedWeapons())
    if (w->WeaponId.empty()) __builtin_trap();
  SerializedInventory out;
  inv.FillSerializedInventory(out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzJson(data, size, [](const nlohmann::json& j) {
    PlayerRecord(j);
    InventoryRecord(j);
  });
}
