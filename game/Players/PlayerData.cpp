/*
 * Holds the player's progress in plain fields and moves it to and from one save file through a
 * SerializedPlayerData. Game events drive it: "Save" requests a delayed write, "Load" rereads the
 * file and "ResetSaves" deletes it and starts over. Write copies the fields only when it runs, so
 * changes made while a save is pending are included. The gameplay methods change the fields first
 * and then raise "Save"; code that assigns a field directly has to request a save itself.
 */
#include "game/Players/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Base/CoroutineHandler.h"
#include "game/Base/DebouncedWrite.h"
#include "game/Players/PlayerDataEvent.h"

#include <algorithm>

namespace game {

namespace {
constexpr double SaveDelay = 0.5;

std::vector<std::string> DefaultUnlocked() { return {"Club", "Pistol_Eagle"}; }
} // namespace

PlayerData::PlayerData() {
  EventBus<GameEvent>::Add(this);
  _listening = true;
  UnclockedWeapons.clear();
  WeaponsLevels.clear();
  ProgressGatesInfos.clear();
  Load();
}

PlayerData::~PlayerData() {
  Dispose();
  // The routine's frame refers to this record; it must not outlive it.
  if (World* w = World::Current(); w && _saveRoutine) w->Routines().Stop(_saveRoutine);
}

std::string PlayerData::SaveFile() { return std::string(_saveFileName) + _saveFileExtension; }

void PlayerData::ResetForTests() { DestroyInstanceForTests(); }

void PlayerData::Dispose() {
  if (!_listening) return;
  EventBus<GameEvent>::Remove(this);
  _listening = false;
}

void PlayerData::OnEvent(const GameEvent& e) {
  if (e.EventName == "Save") {
    const double now = Time::GameTime();
    // An event 0.5 s or less after the last accepted one is dropped: after one at 10.0, one at
    // 10.3 starts nothing, though a write still pending picks up the changed fields.
    if (now - _lastTimeSave > SaveDelay) {
      _lastTimeSave = now;
      Save(false);
    }
  } else if (e.EventName == "Load") {
    HandleLoadEvent(e);
  } else if (e.EventName == "ResetSaves") {
    ResetSaves();
  }
}

void PlayerData::HandleLoadEvent(const GameEvent& e) {
  if (e.EventName != "Load" || e.Serial == _loadedForEvent) return;
  // Stored before the reload, so whichever comes second for the same event, this record's own
  // OnEvent or a listener's direct call, returns above and does not read the file again.
  _loadedForEvent = e.Serial;
  Load();
  PlayerDataEvent::Trigger(PlayerDataEventType::Loaded);
}

void PlayerData::Save(bool force) {
  // The deadline moves even when a routine is already waiting: a direct call at 10.0 sets 10.5,
  // and another at 10.3 moves it to 10.8 without starting a second routine.
  _timeToSave = Time::GameTime() + SaveDelay;
  if (_savingInProgress) return;
  _saveRoutine = CoroutineHandler::StartStaticCoroutine(SaveRoutine(force));
  // Without a routine runner (no world) the write happens now rather than never.
  if (!_saveRoutine && !_savingInProgress) Write();
}

Routine PlayerData::SaveRoutine(bool force) {
  // The helper shares this object's flag and deadline, which is how Save can tell that a routine
  // is waiting and postpone it.
  return DebouncedWrite(
      _savingInProgress, _timeToSave, force, [this] { Write(); }, [this] { EndPendingSave(true); });
}

void PlayerData::Write() {
  SerializedPlayerData record;
  FillSerializedPlayerData(record);
  SaveStore::Save(_saveFolderName, SaveFile(), record.ToJson());
}

// A field meant to survive a restart needs a line here and one in ExtractSerializedPlayerData.
void PlayerData::FillSerializedPlayerData(SerializedPlayerData& record) const {
  record.LastCampId = LastCampId;
  record.UnclockedWeapons = UnclockedWeapons;
  record.WeaponsLevels = std::vector<WeaponsLevelInfo>(WeaponsLevels.begin(), WeaponsLevels.end());
  record.ProgressGatesInfos = ProgressGatesInfos;
  record.TutorialStage = TutorialStage;
  record.PrivacyAndTermsAccepted = PrivacyAndTermsAccepted;
  record.MusicOn = MusicOn;
  record.SoundOn = SoundOn;
  record.VibrationOn = VibrationOn;
  record.RateUsAttempts = RateUsAttempts;
  record.RateUsLastTime = RateUsLastTime;
  record.Rated = Rated;
  record.Day = Day;
}

void PlayerData::ExtractSerializedPlayerData(const SerializedPlayerData& record) {
  TutorialStage = record.TutorialStage;
  // A stage outside 0..5 matches no stage and would leave the player with no tutorial and no
  // refill; below it starts the tutorial, above it is a finished one.
  if (TutorialStage < 0 || TutorialStage > LastTutorialStage) {
    // For example, -2 becomes 0 and 7 becomes 5; the record keeps the raw value for the warning.
    TutorialStage = TutorialStage < 0 ? 0 : LastTutorialStage;
    // The record is read at start-up and again on "Load": the same file is told about once.
    if (_reportedBadStage != record.TutorialStage)
      Log::Warning("{0}{1}: TutorialStage {2} is out of 0..{3}; {4} is used.", _saveFolderName, SaveFile(),
                   record.TutorialStage, LastTutorialStage, TutorialStage);
    _reportedBadStage = record.TutorialStage;
  }
  PrivacyAndTermsAccepted = record.PrivacyAndTermsAccepted;
  MusicOn = record.MusicOn;
  SoundOn = record.SoundOn;
  VibrationOn = record.VibrationOn;
  RateUsAttempts = record.RateUsAttempts;
  RateUsLastTime = record.RateUsLastTime;
  Rated = record.Rated;
  Day = record.Day;
  // A missing list and an empty one differ: missing gives the default weapons, while an empty list
  // stays empty.
  UnclockedWeapons = record.UnclockedWeapons ? *record.UnclockedWeapons : DefaultUnlocked();
  WeaponsLevels.clear();
  if (record.WeaponsLevels) WeaponsLevels.assign(record.WeaponsLevels->begin(), record.WeaponsLevels->end());
  ProgressGatesInfos = record.ProgressGatesInfos ? *record.ProgressGatesInfos : std::vector<ProgressGatesInfo>{};
}

bool PlayerData::ReadFile(SerializedPlayerData& record) {
  std::optional<nlohmann::json> j = SaveStore::Load(_saveFolderName, SaveFile());
  if (!j) return false;
  std::string error;
  if (SerializedPlayerData::FromJson(*j, record, error)) return true;
  // The reason, then the store's one error line naming the file it kept aside.
  Log::Warning("{0}{1}: {2}.", _saveFolderName, SaveFile(), error);
  // The unreadable file is put aside before returning false, because Load then saves a new record
  // under the same name.
  SaveStore::KeepAsCorrupt(_saveFolderName, SaveFile());
  return false;
}

void PlayerData::EndPendingSave(bool write) {
  if (!_savingInProgress) return;
  if (World* w = World::Current(); w && _saveRoutine) w->Routines().Stop(_saveRoutine);
  // Save starts no routine while this flag is set, so leaving it set after the stop would make
  // later calls only move the deadline.
  _savingInProgress = false;
  if (write) Write();
}

void PlayerData::Load() {
  // A save that was asked for is written before the file is read again, or rereading would
  // throw away what the request was meant to keep (a consent given just before a restart).
  EndPendingSave(true);
  SerializedPlayerData record;
  if (ReadFile(record)) {
    ExtractSerializedPlayerData(record);
    return;
  }
  // Reached when there is no file or it cannot be read. Any pending save has ended above, so the
  // forced one writes the new record at once.
  CreateNew();
  Save(true);
}

void PlayerData::CreateNew() {
  TutorialStage = 0;
  PrivacyAndTermsAccepted = false;
  VibrationOn = true;
  SoundOn = true;
  MusicOn = true;
  RateUsAttempts = 0;
  RateUsLastTime = UtcDateTime::Now();
  Rated = false;
  UnclockedWeapons = DefaultUnlocked();
  ProgressGatesInfos.clear();
  WeaponsLevels.clear();
}

// Load writes out a pending save before reading, so that save has to be dropped first. With the
// file gone, Load then creates and saves a new record.
void PlayerData::ResetSaves() {
  EndPendingSave(false); // the old record must not come back after the reset
  SaveStore::Delete(_saveFolderName, SaveFile());
  Log::Info("save file deleted");
  Load();
}

int PlayerData::MoneySpentOnProgressionGate(int progressionGateId) const {
  for (auto& g : ProgressGatesInfos)
    if (g.ProgressGatesId == progressionGateId) return g.ProgressGateSpendMoney;
  return 0;
}

void PlayerData::SpendMoneyOnProgressionGate(int progressionGateId, int money) {
  auto it = std::find_if(ProgressGatesInfos.begin(), ProgressGatesInfos.end(),
                         [&](const ProgressGatesInfo& g) { return g.ProgressGatesId == progressionGateId; });
  // Payments add up in one record per gate: 30 and then 20 leave 50. The first payment creates the
  // record, marked as not opened.
  if (it != ProgressGatesInfos.end())
    it->ProgressGateSpendMoney += money;
  else
    ProgressGatesInfos.push_back({progressionGateId, money, false});
  GameEvent::Trigger("Save");
  PlayerDataEvent::Trigger(PlayerDataEventType::MoneySpentOnProgressGateChanged);
}

// Works only on a gate that already has a payment record; for an unknown id nothing changes. A
// gate already open returns early, so its analytics event is sent once.
void PlayerData::SetProgressionGateOpened(int progressionGateId) {
  for (auto& g : ProgressGatesInfos) {
    if (g.ProgressGatesId != progressionGateId) continue;
    if (g.AlreadyOpened) return;
    g.AlreadyOpened = true;
    AnalyticsEvents::SendProgressionGateOpenedEvent(Day, progressionGateId);
    GameEvent::Trigger("Save");
    return;
  }
}

WeaponsLevelInfo& PlayerData::GetWeaponInfo(const std::string& weaponId) {
  for (auto& w : WeaponsLevels)
    if (w.WeaponId == weaponId) return w;
  return WeaponsLevels.emplace_back(weaponId, 1);
}

int PlayerData::GetWeaponLevel(const std::string& weaponId) const {
  for (auto& w : WeaponsLevels)
    if (w.WeaponId == weaponId) return w.Level;
  return 1;
}

int PlayerData::UpgradeWeapon(const std::string& weaponId) {
  // A weapon without a record gets one at level 1 first, so its first upgrade returns 2.
  const int level = ++GetWeaponInfo(weaponId).Level;
  GameEvent::Trigger("Save");
  PlayerDataEvent::Trigger(PlayerDataEventType::WeaponLevelBought);
  return level;
}

void PlayerData::AddUnlockedWeapons(const std::string& weaponId) {
  if (std::find(UnclockedWeapons.begin(), UnclockedWeapons.end(), weaponId) == UnclockedWeapons.end())
    UnclockedWeapons.push_back(weaponId);
  GameEvent::Trigger("Save");
}

} // namespace game
