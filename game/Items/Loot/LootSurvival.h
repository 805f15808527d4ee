#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/loot/LootDropper.h"
#include "game/Items/Loot/LootTableResultLoot.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework {
class EffectPlayer;
class Health;
} // namespace framework

namespace game {

class LootTableScriptableObject;

/// The drop of an enemy (or anything with a Health): on death or on damage, after the delay, the
/// roll is thrown out around the object and lands on the ground. Beside the framework's modes it
/// has "SurvivalLootTableSO", which rolls a shared multi-table of pick-ups with quantities.
/// Pick-ups come from their pools; the delayed drop runs on the routine runner, so that it still
/// happens when the dead object is switched off before the delay is over.
class LootSurvival : public LootDropper {
  SCRAPDAYS_COMPONENT(LootSurvival)
public:
  /// The fourth loot mode: the drop comes from SurvivalLootTableSO.
  static constexpr LootModes SurvivalLootTableSOMode = static_cast<LootModes>(3);

  /// Asset path of the shared multi-table rolled in the SurvivalLootTableSO mode
  /// ("Items/Loot/ZombieLoot").
  std::string SurvivalLootTableSO;
  /// Played once after each drop; optional.
  Ref<EffectPlayer> LootFeedback;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDestroy() override;

  /// The results of the last roll in the SurvivalLootTableSO mode; none before the first roll
  /// and after a roll without a table.
  const std::optional<std::vector<LootTableResultLoot>>& LootTableResultToSpawn() const {
    return _lootTableResultToSpawn;
  }
  /// The table SurvivalLootTableSO names, once loaded; null when it did not load.
  const LootTableScriptableObject* SurvivalTable() const { return _survivalTable.get(); }

protected:
  Routine SpawnLootRoutine() override;
  bool LootModeFromName(const std::string& name, LootModes& mode) const override;
  SceneObject* CreateLootObject(const std::string& templateId) override;
  void ThrowTo(SceneObject& copy, const Vec3& landing) override;

private:
  static Routine DelayedDrop(Ref<LootSurvival> self, float delay);
  void Drop();
  void DropFromSurvivalTable();
  void SpawnLootResults(LootTableResultLoot lootTableResultLoot);
  Vec3 GetPositionToTheGround(const Vec3& position) const;
  void ListenToHealth();

  std::optional<std::vector<LootTableResultLoot>> _lootTableResultToSpawn;
  std::shared_ptr<const LootTableScriptableObject> _survivalTable;
  Ref<Health> _health;
  int _deathListener = 0;
  int _changeListener = 0;
};

} // namespace game
