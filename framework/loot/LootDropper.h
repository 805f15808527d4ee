#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/loot/ScatterSettings.h"
#include "framework/loot/WeightedTable.h"

#include <functional>
#include <memory>
#include <string>

namespace framework {

class WeightedTableAsset;

/// Where a drop's object comes from. Values from 3 on belong to kinds derived from LootDropper.
enum class LootModes : int { Unique = 0, LootTable = 1, LootTableAsset = 2 };
/// How landing points are tested against obstacles: a box in 3D, or a flat swept box in the XY plane.
enum class LootDimension : int { ThreeD = 0, TwoD = 1 };

/// Drops loot from its object: on death or on damage (the game wires the owner's health to
/// OnDeath/OnDamage), after a delay, scattered around the object, optionally away from obstacles.
/// Every dropped object gets "OnInstantiate".
class LootDropper : public Component {
  SCRAPDAYS_COMPONENT(LootDropper)
public:
  /// Where the dropped object comes from: one template, the table below, or a shared table asset.
  LootModes LootMode = LootModes::Unique;
  /// Template id dropped in the Unique mode.
  std::string TemplateToDrop;
  /// Weighted table of template ids used in the LootTable mode.
  WeightedTable<std::string> LootTable;
  /// Asset path of a shared WeightedTableAsset used in the LootTableAsset mode.
  std::string LootTableAsset;
  /// Drop when OnDeath is called.
  bool DropOnDeath = true;
  /// Drop every time OnDamage is called.
  bool DropOnDamage = false;
  /// Seconds of game time between the trigger and the drop; 0 drops in the same frame.
  float Delay = 0;
  /// Objects per drop in the framework's modes: an integer draw from x (inclusive) to y
  /// (exclusive), both truncated; x when y is not above it.
  Vec2 Quantity{1, 1};
  /// Where dropped objects land around this object; the minimum normal offset also raises the
  /// point they are thrown from.
  ScatterSettings SpawnProperties;
  /// Count drops against RemainingQuantity and stop when it runs out.
  bool LimitedStock = false;
  /// The stock RemainingQuantity starts from (and is reset to).
  int MaximumQuantity = 100;
  /// Test landing points against obstacles before taking them.
  bool AvoidObstacles = false;
  /// ThreeD: an unrotated box of half-size AvoidRadius; TwoD: a flat AvoidRadius square swept left.
  LootDimension DimensionMode = LootDimension::ThreeD;
  /// Layers whose colliders block a landing point.
  LayerMask AvoidObstaclesLayerMask = 0;
  /// Half-size of the obstacle test, units.
  float AvoidRadius = 1;
  /// Landing points tried before the last one is taken anyway; 0 or less: the drop stays where
  /// its template placed it.
  int MaxAvoidAttempts = 5;
  /// Played once after each drop (the game plugs its effect player in here).
  std::function<void(LootDropper&)> LootEffect;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// The owner died: drops if DropOnDeath.
  void OnDeath();
  /// The owner was damaged: drops if DropOnDamage.
  void OnDamage();
  /// Starts the timed drop now, whatever the flags say.
  void SpawnLoot();
  /// Drops one object of the current mode (unless the stock has run out).
  virtual void SpawnOneLoot();
  /// The template the current mode drops now (a fresh draw for tables), or null.
  virtual const std::string* ObjectToDrop();
  /// Objects left to drop when LimitedStock is set.
  int RemainingQuantity() const { return _remainingQuantity; }
  void ResetRemainingQuantity() { _remainingQuantity = MaximumQuantity; }

protected:
  /// The timed drop: waits Delay, drops, plays the effect. Kinds with their own modes override it.
  virtual Routine SpawnLootRoutine();
  /// Reads a mode name; derived kinds add theirs and fall back to this.
  virtual bool LootModeFromName(const std::string& name, LootModes& mode) const;
  /// Creates the dropped object, without a parent, at its template's own placement.
  virtual SceneObject* CreateLootObject(const std::string& templateId);
  /// Moves a dropped object from its start point to its landing point; the default puts it there
  /// at once. The game throws it in an arc instead.
  virtual void ThrowTo(SceneObject& copy, const Vec3& landing);
  /// Whether no obstacle blocks a landing point, as DimensionMode says.
  virtual bool IsPositionFree(const Vec3& candidate) const;
  virtual void PlayLootEffect();

  /// A landing point for `copy`: scattered around this object, tested against obstacles if asked.
  Vec3 FindLandingCandidate(const SceneObject& copy);
  /// This object's position raised by the minimum normal offset: where throws start.
  Vec3 ThrowStart() const;
  /// Objects per drop in the framework's modes.
  int DrawQuantity() const;
  /// Places a fresh copy at the throw start, throws it and sends it "OnInstantiate".
  void Launch(SceneObject& copy, const Vec3& landing);

private:
  const std::string* RequireTemplate(const std::string* id, const char* field);
  std::shared_ptr<const WeightedTableAsset> _tableAsset;
  int _remainingQuantity = 100;
  bool _reportedMissing = false;
};

} // namespace framework
