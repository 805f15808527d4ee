/*
 * Drops a drawn number of objects around its own position, on request or when told of damage or a
 * death. SpawnLoot starts a routine that waits out Delay, draws the count and calls SpawnOneLoot
 * that many times; each call picks a template, instantiates it, finds a landing point and launches
 * the copy there. With LimitedStock on, all routines of a dropper draw on the same remaining
 * quantity.
 */
#include "framework/loot/LootDropper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "framework/loot/ObstacleCheck.h"
#include "framework/loot/Scatter.h"
#include "framework/loot/WeightedTableAsset.h"

namespace framework {

REGISTER_COMPONENT(LootDropper);

namespace {
using json = nlohmann::json;
const std::string InstantiateMessage = "OnInstantiate";
} // namespace

void LootDropper::Configure(const Config& cfg) {
  if (cfg.Has("LootMode")) {
    const json& m = cfg.Json()["LootMode"];
    // A separate variable for the name lookup, so an unknown name leaves LootMode unchanged.
    LootModes mode = LootMode;
    if (m.is_number_integer())
      LootMode = static_cast<LootModes>(m.get<int>());
    else if (m.is_string() && LootModeFromName(m.get<std::string>(), mode))
      LootMode = mode;
    else
      cfg.Error("LootMode", "unknown loot mode " + m.dump());
  }
  cfg.Get("TemplateToDrop", TemplateToDrop);
  if (cfg.Has("LootTable")) {
    std::string error;
    const std::string where = fmt::format("'{0}' ({1}): field 'LootTable'", Object().Path(), TypeName());
    if (!WeightedTableAsset::Read(cfg.Json()["LootTable"], where, LootTable, error)) cfg.Error("LootTable", error);
  }
  if (cfg.Get("LootTableAsset", LootTableAsset) && !LootTableAsset.empty()) {
    _tableAsset = Assets::Load<WeightedTableAsset>(LootTableAsset);
    if (!_tableAsset) cfg.Error("LootTableAsset", "'" + LootTableAsset + "' could not be loaded");
    _reportedMissing = !_tableAsset; // reported here; drops stay silent
  }
  cfg.Get("DropOnDeath", DropOnDeath);
  cfg.Get("DropOnDamage", DropOnDamage);
  cfg.Get("Delay", Delay);
  cfg.Get("Quantity", Quantity);
  cfg.Get("SpawnProperties", SpawnProperties);
  cfg.Get("LimitedStock", LimitedStock);
  cfg.Get("MaximumQuantity", MaximumQuantity);
  cfg.Get("AvoidObstacles", AvoidObstacles);
  int dimension = static_cast<int>(DimensionMode);
  if (cfg.Get("DimensionMode", dimension)) DimensionMode = dimension == 1 ? LootDimension::TwoD : LootDimension::ThreeD;
  cfg.Mask("AvoidObstaclesLayerMask", AvoidObstaclesLayerMask);
  cfg.Get("AvoidRadius", AvoidRadius);
  cfg.Get("MaxAvoidAttempts", MaxAvoidAttempts);
}

bool LootDropper::LootModeFromName(const std::string& name, LootModes& mode) const {
  if (name == "Unique")
    mode = LootModes::Unique;
  else if (name == "LootTable")
    mode = LootModes::LootTable;
  else if (name == "LootTableAsset")
    mode = LootModes::LootTableAsset;
  else
    return false;
  return true;
}

void LootDropper::OnCreate() { ResetRemainingQuantity(); }

void LootDropper::OnDeath() {
  if (DropOnDeath) SpawnLoot();
}

void LootDropper::OnDamage() {
  if (DropOnDamage) SpawnLoot();
}

// Every call starts a routine of its own, so two hits within Delay lead to two separate drops.
void LootDropper::SpawnLoot() { StartRoutine(SpawnLootRoutine()); }

Routine LootDropper::SpawnLootRoutine() {
  if (Delay > 0) co_await WaitSeconds(Delay);
  const int count = DrawQuantity();
  for (int i = 0; i < count; ++i) SpawnOneLoot();
  // Plays once per SpawnLoot, after the last object, even when the count was 0 or the drops were
  // skipped.
  PlayLootEffect();
}

// Converting the bounds to int cuts off a fraction, so a bound of 1.9 counts as 1.
int LootDropper::DrawQuantity() const {
  return Rng::Main().Range(static_cast<int>(Quantity.x), static_cast<int>(Quantity.y));
}

// Passes a usable id through and turns an empty or null one into null. The error is logged once
// per dropper: the flag is shared by the fields checked here and by the failed load in Configure.
const std::string* LootDropper::RequireTemplate(const std::string* id, const char* field) {
  if (id && !id->empty()) return id;
  if (!_reportedMissing) LogError(TypeName(), "field '{0}': nothing is set to drop; the drop is skipped.", field);
  _reportedMissing = true;
  return nullptr;
}

// Null means that this drop is skipped. A table whose draw yields no entry does so silently, while
// an unset template or an asset that is not loaded goes through RequireTemplate and is reported.
// The pointer refers to the setting or the table entry itself, not to a copy.
const std::string* LootDropper::ObjectToDrop() {
  switch (LootMode) {
  case LootModes::Unique:
    return RequireTemplate(&TemplateToDrop, "TemplateToDrop");
  case LootModes::LootTable: {
    const auto* e = LootTable.Draw();
    return e ? &e->Loot : nullptr;
  }
  case LootModes::LootTableAsset: {
    // An asset that is named but not loaded is tried again at each draw until it loads.
    if (!_tableAsset && !LootTableAsset.empty()) _tableAsset = Assets::Load<WeightedTableAsset>(LootTableAsset);
    if (!_tableAsset) return RequireTemplate(nullptr, "LootTableAsset");
    const auto* e = _tableAsset->Table.Draw();
    return e ? &e->Loot : nullptr;
  }
  }
  return nullptr;
}

void LootDropper::SpawnOneLoot() {
  // Checked per object, not per draw: a count of 5 with 2 left drops two objects, and the other
  // three calls return here.
  if (LimitedStock && _remainingQuantity <= 0) return;
  const std::string* id = ObjectToDrop();
  if (!id) return;
  SceneObject* copy = CreateLootObject(*id);
  if (!copy) return;
  Launch(*copy, FindLandingCandidate(*copy));
  // Reached only after a launch, so a draw without a result or a failed instantiation costs no
  // stock.
  if (LimitedStock) --_remainingQuantity;
}

SceneObject* LootDropper::CreateLootObject(const std::string& templateId) { return Templates::Instantiate(templateId); }

Vec3 LootDropper::ThrowStart() const {
  return GetTransform().Position() + math::Up * SpawnProperties.NormalAxisMinimumOffset;
}

Vec3 LootDropper::FindLandingCandidate(const SceneObject& copy) {
  const Vec3 origin = GetTransform().Position();
  if (!AvoidObstacles) return Scatter::Point(origin, SpawnProperties);
  // With no attempts allowed the copy ends where it was instantiated. Its position is read here
  // before Launch moves it to the throw start.
  if (MaxAvoidAttempts <= 0) return copy.GetTransform().Position();
  for (int i = 0; i < MaxAvoidAttempts; ++i) {
    const Vec3 candidate = Scatter::Point(origin, SpawnProperties);
    if (IsPositionFree(candidate)) return candidate;
  }
  // Every point tried was blocked: the last of them may lie inside a wall, where the pick-up could
  // never be taken and would stay for ever. The dropper's own spot is one a character stood on.
  return origin;
}

bool LootDropper::IsPositionFree(const Vec3& candidate) const {
  if (DimensionMode == LootDimension::TwoD)
    return ObstacleCheck::IsFreeFlatSweep(candidate, AvoidRadius, AvoidObstaclesLayerMask);
  // The radius is used on all three axes, so the space tested is a cube.
  return ObstacleCheck::IsFreeBox(candidate, Vec3(AvoidRadius), AvoidObstaclesLayerMask);
}

// The landing point must be known beforehand, since the first step overwrites the copy's position.
// ThrowTo as written here places the copy at once, so the start position lasts only until that
// call. The message goes last, so that its receivers find the copy where ThrowTo left it.
void LootDropper::Launch(SceneObject& copy, const Vec3& landing) {
  copy.GetTransform().SetPosition(ThrowStart());
  ThrowTo(copy, landing);
  copy.SendNamedMessage(InstantiateMessage);
}

void LootDropper::ThrowTo(SceneObject& copy, const Vec3& landing) { copy.GetTransform().SetPosition(landing); }

void LootDropper::PlayLootEffect() {
  if (LootEffect) LootEffect(*this);
}

} // namespace framework
