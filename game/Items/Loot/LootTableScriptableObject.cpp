/*
 * Loads the asset by unwrapping its "LootTable" member for LootMultiTable::Read, passing the
 * asset's name along so that logged warnings can be traced to it.
 */
#include "game/Items/Loot/LootTableScriptableObject.h"

namespace game {

bool LootTableScriptableObject::FromAsset(const nlohmann::json& j, const std::string& name,
                                          LootTableScriptableObject& out, std::string& error) {
  if (!j.is_object() || !j.contains("LootTable")) {
    error = "no 'LootTable' multi-table";
    return false;
  }
  return LootMultiTable::Read(j["LootTable"], "Loot table '" + name + "'", out.LootTable, error);
}

} // namespace game
