#include "game/Items/Loot/LootSurvival.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/health/Health.h"
#include "game/Base/CoroutineHandler.h"
#include "game/Base/LayersManager.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/ItemThrow.h"
#include "game/Items/Loot/LootTableScriptableObject.h"
#include "game/Items/PickupPool.h"

namespace game {

REGISTER_COMPONENT(LootSurvival);

namespace {
const std::string InstantiateMessage = "OnInstantiate";
// How far below a landing candidate the ground is looked for, and how high above it a pick-up lies.
constexpr float GroundRayLength = 3;
constexpr float GroundClearance = 0.15f;
} // namespace

void LootSurvival::Configure(const Config& cfg) {
  LootDropper::Configure(cfg);
  if (cfg.Get("SurvivalLootTableSO", SurvivalLootTableSO) && !SurvivalLootTableSO.empty()) {
    _survivalTable = Assets::Load<LootTableScriptableObject>(SurvivalLootTableSO);
    if (!_survivalTable) cfg.Error("SurvivalLootTableSO", "'" + SurvivalLootTableSO + "' could not be loaded");
  } else if (LootMode == SurvivalLootTableSOMode) {
    cfg.Error("SurvivalLootTableSO", "is not set; this object drops nothing");
  }
  cfg.GetRef("LootFeedback", LootFeedback);
}

bool LootSurvival::LootModeFromName(const std::string& name, LootModes& mode) const {
  if (name == "SurvivalLootTableSO") {
    mode = SurvivalLootTableSOMode;
    return true;
  }
  return LootDropper::LootModeFromName(name, mode);
}

void LootSurvival::OnCreate() {
  LootDropper::OnCreate();
  LootEffect = [](LootDropper& self) {
    auto& loot = static_cast<LootSurvival&>(self);
    if (EffectPlayer* f = loot.LootFeedback.Get()) f->Play(loot.GetTransform().Position());
  };
  ListenToHealth();
}

void LootSurvival::ListenToHealth() {
  Health* health = GetInParents<Health>();
  if (!health) return; // something else may call OnDeath / OnDamage
  _health = health;
  _deathListener = health->AddDeathListener([this] { OnDeath(); });
  _changeListener = health->AddChangeListener([this](const HealthChangeEvent& e) {
    if (e.amount > 0) OnDamage();
  });
}

void LootSurvival::OnDestroy() {
  if (Health* health = _health.Get()) {
    health->RemoveDeathListener(_deathListener);
    health->RemoveChangeListener(_changeListener);
  }
}

Routine LootSurvival::SpawnLootRoutine() {
  // A dead enemy is often switched off before the delay is over, and that would end a routine of
  // its own; the runner keeps the drop alive, and the handle drops it if this component goes.
  if (Delay > 0)
    CoroutineHandler::StartStaticCoroutine(DelayedDrop(Ref<LootSurvival>(this), Delay));
  else
    Drop();
  co_return;
}

Routine LootSurvival::DelayedDrop(Ref<LootSurvival> self, float delay) {
  co_await WaitSeconds(delay);
  if (LootSurvival* loot = self.Get()) loot->Drop();
}

void LootSurvival::Drop() {
  if (LootMode == SurvivalLootTableSOMode) {
    DropFromSurvivalTable();
    return;
  }
  const int count = DrawQuantity();
  for (int i = 0; i < count; ++i) SpawnOneLoot();
  PlayLootEffect();
}

void LootSurvival::DropFromSurvivalTable() {
  if (!_survivalTable) {
    _lootTableResultToSpawn.reset();
    return;
  }
  auto results = _survivalTable->GetLoots();
  _lootTableResultToSpawn = results ? std::move(*results) : std::vector<LootTableResultLoot>();
  // By index and by copy: what a new pick-up does on "OnInstantiate" must not pull the list away.
  for (size_t i = 0; _lootTableResultToSpawn && i < _lootTableResultToSpawn->size(); ++i)
    SpawnLootResults((*_lootTableResultToSpawn)[i]);
  PlayLootEffect();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by copy on purpose, see the caller.
void LootSurvival::SpawnLootResults(LootTableResultLoot lootTableResultLoot) {
  SceneObject* copy = CreateLootObject(lootTableResultLoot.ItemPicker());
  if (!copy) return;
  const Vec3 landing = GetPositionToTheGround(FindLandingCandidate(*copy));
  copy->GetTransform().SetPosition(ThrowStart());
  ThrowTo(*copy, landing);
  if (ItemPickerByTime* picker = copy->Get<ItemPickerByTime>(); picker && _lootTableResultToSpawn)
    picker->SetQuantity(lootTableResultLoot.Quantity());
  copy->SendNamedMessage(InstantiateMessage);
}

Vec3 LootSurvival::GetPositionToTheGround(const Vec3& position) const {
  RaycastHit hit;
  if (Physics::Raycast(position, -math::Up, GroundRayLength, hit, LayersManager::GroundLayerMask()))
    return hit.point + math::Up * GroundClearance;
  return position;
}

SceneObject* LootSurvival::CreateLootObject(const std::string& templateId) { return PickupPool::Take(templateId); }

void LootSurvival::ThrowTo(SceneObject& copy, const Vec3& landing) {
  if (ItemThrow* hop = copy.Get<ItemThrow>())
    hop->Throw(landing);
  else
    copy.GetTransform().SetPosition(landing);
}

} // namespace game
