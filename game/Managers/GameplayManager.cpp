#include "game/Managers/GameplayManager.h"

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/physics/MotionController.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/events/TimeScaleEvent.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Base/GameEvent.h"
#include "game/Base/Saturating.h"
#include "game/Characters/CharacterDoSomething.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Characters/ShowHideCharacterUi.h"
#include "game/Items/IBottleCapsRewardHook.h"
#include "game/Items/Loot/LootTableScriptableObject.h"
#include "game/Managers/CameraManager.h"
#include "game/Managers/InGameEventsManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Managers/UIManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/BottleCapsUI.h"
#include "game/UI/RateController.h"
#include "game/UI/UIViewWrapper.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(GameplayManager);

namespace {
void Show(UIViewWrapper* view) {
  if (view) view->ShowView(false);
}
void Hide(UIViewWrapper* view) {
  if (view) view->HideView(false);
}
// Looked up, not created: a scene without the events manager or the caps effect (a test ground)
// simply goes on without them.
template <class T> T* FindHook() {
  World* world = World::Current();
  return world ? world->GetScene().FindFirst<T>() : nullptr;
}
void HideActiveEvents() {
  if (auto* events = FindHook<InGameEventsManager>()) events->HideActiveEvents();
}
template <class Pick> void SwitchCamera(Pick pick) {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeCamera(pick(*cameras));
}
Vec3 FlatDirectionToCamera(const Vec3& position) {
  CameraManager* cameras = CameraManager::Instance();
  const Vec3 d = cameras ? cameras->GetDirectionToSeeInCamera(position) : Vec3(0);
  return Vec3(d.x, 0, d.z);
}
} // namespace

void GameplayManager::Configure(const Config& cfg) {
  Singleton<GameplayManager>::Configure(cfg);
  if (!cfg.Get("_defaultSafeLootTable", _defaultSafeLootTable) || _defaultSafeLootTable.empty()) {
    cfg.Error("_defaultSafeLootTable", "is not set; safes drop no loot");
    return;
  }
  if (!(_safeLootTable = Assets::Load<LootTableScriptableObject>(_defaultSafeLootTable)))
    cfg.Error("_defaultSafeLootTable", "'" + _defaultSafeLootTable + "' did not load; safes drop no loot");
}

void GameplayManager::OnEnable() { EventBus<CharacterDeathEvent>::Add(this); }

void GameplayManager::OnDisable() { EventBus<CharacterDeathEvent>::Remove(this); }

void GameplayManager::OnStart() { FindPlayer(); }

void GameplayManager::FindPlayer() {
  if (_currentCharacter) return;
  SceneObject* player = World::Current()->GetScene().FindByTag("Player");
  Character* character = player ? player->Get<Character>() : nullptr;
  _currentCharacter = character;
  if (!character) {
    if (!_reportedMissingPlayer)
      LogError(StaticTypeName, "no active object tagged \"Player\" with a Character; the game runs without a player.");
    _reportedMissingPlayer = true;
    return;
  }
  _currentCharacterController = player->Get<MotionController>();
  _currentWeaponInventory = character->FindAbility<WeaponInventory>();
  _characterOrientation3D = character->FindAbility<FacingAbility>();
  _doSomething = character->FindAbility<CharacterDoSomething>();
  _showHideCharacterUi = player->Get<ShowHideCharacterUi>();
}

Character* GameplayManager::GetPlayersCharacter() {
  FindPlayer();
  return _currentCharacter.Get();
}

Inventory* GameplayManager::PlayersInventory() {
  if (!_playersInventory) _playersInventory = World::Current()->GetScene().FindFirst<Inventory>(false);
  if (!_playersInventory && !_reportedMissingInventory) {
    _reportedMissingInventory = true;
    LogError(StaticTypeName, "the scene has no Inventory; resources and caps are left alone.");
  }
  return _playersInventory.Get();
}

void GameplayManager::StartGame() {
  Character* character = GetPlayersCharacter();
  // Off while everything reloads, so that the character wakes up to loaded slots and saves.
  if (character) character->Object().SetActive(false);
  GameEvent::Trigger("Load");
  if (Character* c = _currentCharacter.Get()) c->Object().SetActive(true);
  ShowUIOnStart();
}

void GameplayManager::ResetSaves() { GameEvent::Trigger("ResetSaves"); }

void GameplayManager::ShowUIOnStart() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  Show(ui->QuestHelper());
  Show(ui->EquippedWeaponUi());
  Show(ui->CurrentCurrencyUI());
  Show(ui->CurrentBagpack());
  Show(ui->SettingsButtonUi());
}

void GameplayManager::HideHud() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  Hide(ui->QuestHelper());
  Hide(ui->EquippedWeaponUi());
  Hide(ui->CurrentCurrencyUI());
  Hide(ui->CurrentBagpack());
}

bool GameplayManager::CanRefill() const {
  const int stage = PlayerData::Instance().TutorialStage;
  if (stage == 2) return true;
  if (stage < 5) {
    // The workbench and gate stages spend caps, and caps come only with a refill: a player who
    // came back with too little to pay would be held there for good.
    const TutorialManager* tutorial = stage > 2 ? TutorialManager::Instance() : nullptr;
    return tutorial && !tutorial->LiveStageWithinReach();
  }
  if (_refillOfferShowed) return false;
  if (!_playerResetsRefillTrigger) return false;
  return Time::GameTime() - _lastRefillTimer > RefillTimer;
}

void GameplayManager::ShowRefillOffer() {
  FindPlayer();
  if (CharacterDoSomething* busy = _doSomething.Get()) busy->StartDoSomething(WaitingForRefillOfferAction);
  HideHud();
  if (UIManager* ui = UIManager::Instance()) Show(ui->RefillScavangeResultsUi());
  if (ShowHideCharacterUi* charUi = _showHideCharacterUi.Get()) charUi->HideUi();
  HideActiveEvents();
  _refillOfferShowed = true;
  SwitchCamera([](CameraManager& c) { return c.RefillOfferCamera(); });
  GameEvent::Trigger("RefillOffer");
}

bool GameplayManager::Refilling() const { return IsRoutineRunning(_refillRoutine); }

void GameplayManager::Refill() {
  if (Refilling()) {
    LogWarning(StaticTypeName, "a refill is already running; the second request is ignored.");
    return;
  }
  _refillRoutine = StartRoutine(RefillRoutine());
}

void GameplayManager::OnDeathConfirm() {
  if (Refilling()) {
    LogWarning(StaticTypeName, "a refill is already running; the death is not confirmed again.");
    return;
  }
  if (Inventory* inventory = PlayersInventory()) inventory->RemoveResourcesOnDeath();
  Refill();
}

Routine GameplayManager::RefillRoutine() {
  PlayerData& record = PlayerData::Instance();
  record.Day = game::SaturatingAdd(record.Day, 1);
  record.Save(false);
  co_await ShowPlayerRoutine();
  OnRefillScavangeResultClose();
}

Routine GameplayManager::ShowPlayerRoutine() {
  FindPlayer();
  BeginRespawn();
  co_await WaitSeconds(FadeInWait);
  SwitchCamera([](CameraManager& c) { return c.RefillingCamera(); });
  if (Character* character = _currentCharacter.Get()) {
    character->Object().SetActive(false);
    character->Enable();
  }
  co_await WaitSeconds(CharacterOffWait);
  RespawnAtRefillPoint();
  co_await WaitSeconds(RespawnWait);
  StandUpFacingCamera();
  co_await WaitSeconds(StandUpWait);
  if (UIManager* ui = UIManager::Instance()) Hide(ui->Fade());
  co_await WaitSeconds(FadeOutWait);
  GameEvent::Trigger("Refill");
  co_await WaitSeconds(AfterRefillEventWait);
  co_await WaitSeconds(EndWait);
}

void GameplayManager::BeginRespawn() {
  _playerResetsRefillTrigger = false;
  _refillOfferShowed = false;
  if (UIManager* ui = UIManager::Instance()) Show(ui->Fade());
}

void GameplayManager::RespawnAtRefillPoint() {
  Character* character = _currentCharacter.Get();
  if (!character) return;
  character->Reset();
  if (WeaponInventory* weapons = _currentWeaponInventory.Get()) weapons->OnRefill();
  const Vec3 look = FlatDirectionToCamera(RefillPoint);
  const Quat rotation = glm::length(look) > 1e-6f ? math::LookRotation(glm::normalize(look)) : math::Identity;
  character->RespawnAt(RefillPoint, rotation, FacingDirection::East);
  if (ShowHideCharacterUi* charUi = _showHideCharacterUi.Get()) charUi->HideUi();
  if (MotionController* controller = _currentCharacterController.Get()) controller->Teleport(RefillPoint);
}

void GameplayManager::StandUpFacingCamera() {
  Character* character = _currentCharacter.Get();
  if (!character) return;
  character->Object().SetActive(true);
  if (CharacterDoSomething* busy = _doSomething.Get()) busy->StartDoSomething(StandingUpAction);
  if (FacingAbility* facing = _characterOrientation3D.Get()) {
    facing->ForcedRotation = true;
    facing->ForcedRotationDirection = FlatDirectionToCamera(RefillPoint);
  }
}

void GameplayManager::OnRefillScavangeResultClose() {
  if (CharacterDoSomething* busy = _doSomething.Get()) busy->StopDoSomething();
  if (FacingAbility* facing = _characterOrientation3D.Get()) facing->ForcedRotation = false;
  if (auto* events = FindHook<InGameEventsManager>()) events->ShowEventIndicators();
  if (UIManager* ui = UIManager::Instance()) Hide(ui->RefillScavangeResultsUi());
  ShowUIOnStart();
  const int caps = GetCurrentResourcesToBottleCapsCount();
  if (caps > 0) CreditBottleCaps(caps);
  PlayerData& record = PlayerData::Instance();
  AnalyticsEvents::SendRefillEvent(record.Day, record.KillsCountPerDay, caps, _playerDead);
  if (Inventory* inventory = PlayersInventory()) inventory->ClearResources();
  SwitchCamera([](CameraManager& c) { return c.MainGameplayCamera(); });
  if (Character* character = _currentCharacter.Get()) character->UnFreeze();
  if (ShowHideCharacterUi* charUi = _showHideCharacterUi.Get()) charUi->ShowUi();
  GameEvent::Trigger("RefillEnd");
  // The end of a day is the calm moment to ask for a rating (the prompt keeps its own limits).
  UIManager* ui = UIManager::Instance();
  if (auto* rate = ui ? dynamic_cast<game::RateController*>(ui->RateController()) : nullptr) rate->TryShowRateView();
  _playerDead = false;
  record.KillsCountPerDay = 0;
}

void GameplayManager::CreditBottleCaps(int caps) {
  if (auto* effect = FindHook<IBottleCapsRewardHook>()) {
    effect->SpawnBottleCapsInCircle(caps);
    return;
  }
  // Without the flying caps nobody would credit them: the refill's earnings would be lost.
  if (Inventory* inventory = PlayersInventory()) inventory->AddBottleCaps(caps);
}

int GameplayManager::GetCurrentResourcesToBottleCapsCount() {
  Inventory* inventory = PlayersInventory();
  if (!inventory) return 0;
  int64_t units = 0;
  for (const auto& resource : inventory->GetCurrentResources())
    if (resource) units += resource->Quantity;
  return game::SaturatingMultiply(units, BottleCapsPerResource);
}

void GameplayManager::ResetRefilling() {
  _lastRefillTimer = Time::GameTime();
  _playerResetsRefillTrigger = true;
}

void GameplayManager::PlayerEnterInCamp(int campId, SceneObject* campEventPoint) {
  PlayerData::Instance().LastCampId = campId;
  _campEventPoint = campEventPoint;
  _playerInCamp = true;
}

void GameplayManager::PlayerExitFromCamp() {
  _playerInCamp = false;
  if (!_playerResetsRefillTrigger) ResetRefilling();
}

const LootMultiTable* GameplayManager::GetLootTable() const {
  return _safeLootTable ? &_safeLootTable->LootTable : nullptr;
}

int GameplayManager::GetMaxPlayersLightGunLevel() {
  int best = 0;
  if (Inventory* inventory = PlayersInventory())
    for (const auto& weapon : inventory->GetAllUnlockedWeapons())
      if (weapon && weapon->WeaponType == WeaponType::LightShooting)
        best = std::max(best, PlayerData::Instance().GetWeaponInfo(weapon->WeaponId).Level);
  return best > 0 ? best : 1;
}

void GameplayManager::ShowWorkbenchUi() {
  FindPlayer();
  if (UIManager* ui = UIManager::Instance()) Show(ui->WorkbenchUi());
  if (CharacterDoSomething* busy = _doSomething.Get()) busy->StartDoSomething(WaitingForRefillOfferAction);
  GameEvent::Trigger("WorkbenchActivate");
}

void GameplayManager::HideWorkbenchUi() {
  if (CharacterDoSomething* busy = _doSomething.Get()) busy->StopDoSomething();
  if (UIManager* ui = UIManager::Instance()) Hide(ui->WorkbenchUi());
  GameEvent::Trigger("WorkbenchDeActivate");
}

void GameplayManager::ShowSettings() {
  Pause();
  if (UIManager* ui = UIManager::Instance()) {
    Hide(ui->SettingsButtonUi());
    Show(ui->SettingsUi());
  }
}

void GameplayManager::HideSettings() {
  UnPause();
  if (UIManager* ui = UIManager::Instance()) {
    Show(ui->SettingsButtonUi());
    Hide(ui->SettingsUi());
  }
}

void GameplayManager::ShowPauseMenu() {
  Pause();
  if (UIManager* ui = UIManager::Instance()) Show(ui->PauseUi());
}

void GameplayManager::HidePauseMenu() {
  if (UIManager* ui = UIManager::Instance()) Hide(ui->PauseUi());
  UnPause();
}

bool GameplayManager::PauseMenuShown() const {
  UIManager* ui = UIManager::Instance();
  return ui && ui->PauseUi() && ui->PauseUi()->IsShown();
}

void GameplayManager::Pause() {
  // Already frozen (the social SDK hides the game): leave the scale and the flag to their owner.
  if (Time::Scale() > 0) {
    TimeScaleEvent::Freeze();
    _paused = true;
  }
  GameEvent::Trigger("Pause");
}

void GameplayManager::UnPause() {
  TimeScaleEvent::Unfreeze();
  _paused = false;
  GameEvent::Trigger("UnPause");
}

void GameplayManager::OnEvent(const CharacterDeathEvent& e) {
  if (!e.character) return;
  if (e.isPlayer)
    OnPlayersDeath();
  else
    PlayerData::Instance().KillsCountPerDay = game::SaturatingAdd(PlayerData::Instance().KillsCountPerDay, 1);
}

void GameplayManager::OnPlayersDeath() {
  HideHud();
  UIManager* ui = UIManager::Instance();
  if (ui) Show(ui->OnDeathUI());
  SwitchCamera([](CameraManager& c) { return c.DeathCamera(); });
  if (ShowHideCharacterUi* charUi = _showHideCharacterUi.Get()) charUi->HideUi();
  HideActiveEvents();
  _playerDead = true;
  AnalyticsEvents::SendPlayerDeathEvent(PlayerData::Instance().Day);
}

std::function<void(bool)> GameplayManager::PauseHandlerForScene() {
  World* world = World::Current();
  if (!world || !world->GetScene().FindFirst<GameplayManager>()) return {};
  return [](bool paused) {
    GameplayManager* manager = Instance();
    if (!manager) return;
    if (paused) {
      manager->ShowPauseMenu();
      return;
    }
    // Resuming closes whatever holds the game: the overlay, and the settings opened from it.
    UIManager* ui = UIManager::Instance();
    if (ui && ui->SettingsUi() && ui->SettingsUi()->IsShown()) manager->HideSettings();
    manager->HidePauseMenu();
  };
}

} // namespace game
