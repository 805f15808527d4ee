/*
 * Builds the private asset set on which the loot tests run, so that their rolls and landings don't
 * depend on shipped tables. SetUp first reads what it needs from the real assets, then switches to
 * temporary ones and writes its own templates and table there; that order must hold.
 */
#include "LootFixture.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Layers.h"
#include "game/Items/ItemPickerByTime.h"

namespace game {

namespace {
// Both templates share one body; `hops` only adds the ItemThrow component. "Sparkle" starts
// inactive, so finding it active proves that the creation actions ran.
nlohmann::json Pickup(const std::string& name, bool hops) {
  auto t = nlohmann::json::parse(R"({"layer": "Items", "components": [
      {"type": "Collider", "shape": "sphere", "radius": 1, "isTrigger": true},
      {"type": "ItemPickerByTime", "_itemType": "Scrap"},
      {"type": "OnCreateActions", "Actions": [{"kind": "SetActive", "target": "./Sparkle", "active": true}]},
      {"type": "Poolable"}],
    "children": [{"name": "Model"}, {"name": "Sparkle", "active": false}]})");
  t["name"] = name;
  if (hops) t["components"].push_back({{"type", "ItemThrow"}, {"_modelTransform", "./Model"}});
  return t;
}
} // namespace

void LootTest::SetUp() {
  PickupTest::SetUp();
  // Layer names are read once per process; read them from the real assets before switching.
  Layers::NameToLayer("Ground");
  // Copied by value before the switch, then written back under the same names into the temporary
  // assets.
  const nlohmann::json layers = *Assets::LoadJson("layers");
  const nlohmann::json scrap = *Assets::LoadJson("Items/Resources/Scrap");
  UseTempAssets();
  PutAsset("layers", layers);
  PutAsset("Items/Resources/Scrap", scrap);
  PutAsset("templates/pickups/Crate", Pickup("Crate", false));
  PutAsset("templates/pickups/Hopper", Pickup("Hopper", true));
  PutAsset("Items/Loot/TestLoot", nlohmann::json::parse(R"({"LootTable": {"Tables": [
      {"DropChance": 100, "LootTable": {"Entries": [{"Loot": "Crate", "MinQuantity": 4, "MaxQuantity": 4}]}},
      {"DropChance": 100, "LootTable": {"Entries": [{"Loot": "Crate", "MinQuantity": 2, "MaxQuantity": 2}]}}]}})"));
}

// The box is 1 high, so its centre sits half a unit under the top: topY 0 gives a box from -1 to
// 0.
void LootTest::Ground(float x, float z, float topY, float size) {
  Build({{"name", "Ground"},
         {"layer", "Ground"},
         {"position", {x, topY - 0.5f, z}},
         {"components", {{{"type", "Collider"}, {"shape", "box"}, {"size", {size, 1, size}}}}}});
}

std::vector<ItemPickerByTime*> LootTest::Pickups() const { return world->GetScene().FindAll<ItemPickerByTime>(); }

} // namespace game
