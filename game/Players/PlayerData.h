#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Routine.h"
#include "game/Base/GameEvent.h"
#include "game/Base/SingletonRaw.h"
#include "game/Base/UtcDateTime.h"
#include "game/Players/ProgressGatesInfo.h"
#include "game/Players/SerializedPlayerData.h"
#include "game/Players/WeaponsLevelInfo.h"

#include <deque>
#include <string>
#include <vector>

namespace game {

/// The player record: tutorial stage, day, weapon unlocks and levels, gate payments, switches and
/// rating bookkeeping. One process-wide object, loaded from "Saves/PlayerData.playerData" when
/// first used; it reloads on "Load", saves on "Save" (debounced) and starts over on "ResetSaves".
class PlayerData : public SingletonRaw<PlayerData>, public EventListener<GameEvent> {
public:
  static constexpr const char* _saveFileName = "PlayerData";
  static constexpr const char* _saveFileExtension = ".playerData";
  static constexpr const char* _saveFolderName = "Saves/";

  /// Camp the player entered last; written to the file, not read back.
  int LastCampId = 0;
  /// Unlocked weapon ids (a new player has "Club" and "Pistol_Eagle").
  std::vector<std::string> UnclockedWeapons;
  /// Level of each weapon that has a record. A deque, so that a record handed out by
  /// GetWeaponInfo stays put when later records are added.
  std::deque<WeaponsLevelInfo> WeaponsLevels;
  /// Money paid into each progression gate.
  std::vector<ProgressGatesInfo> ProgressGatesInfos;
  /// Completed tutorial stages, 0 to 5 (5: the tutorial is over).
  int TutorialStage = 0;
  /// The stage value of a finished tutorial; a loaded stage is kept within 0 and it.
  static constexpr int LastTutorialStage = 5;
  /// The player pressed a consent button.
  bool PrivacyAndTermsAccepted = false;
  bool VibrationOn = true;
  bool SoundOn = true;
  bool MusicOn = true;
  /// How often the rating prompt has been shown.
  int RateUsAttempts = 0;
  /// When the rating prompt was last shown.
  UtcTime RateUsLastTime = UtcDateTime::Now();
  /// The player pressed the rate button.
  bool Rated = false;
  /// In-game day, from 1; one more at every refill.
  int Day = 1;
  /// Enemies killed since the last refill; never saved.
  int KillsCountPerDay = 0;

  PlayerData();
  ~PlayerData() override;
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;

  /// Asks for a write 0.5 s of game time after the last request; `force` writes inside the call
  /// when no write is pending.
  void Save(bool force);
  /// Stops listening to game events.
  void Dispose();

  int MoneySpentOnProgressionGate(int progressionGateId) const;
  void SpendMoneyOnProgressionGate(int progressionGateId, int money);
  void SetProgressionGateOpened(int progressionGateId);
  /// The record of a weapon; a level-1 record is added for an id never seen. The reference stays
  /// valid until the lists are reloaded or reset.
  WeaponsLevelInfo& GetWeaponInfo(const std::string& weaponId);
  /// The recorded level of a weapon, or 1 when it has no record (adds none).
  int GetWeaponLevel(const std::string& weaponId) const;
  /// One level up; returns the new level.
  int UpgradeWeapon(const std::string& weaponId);
  void AddUnlockedWeapons(const std::string& weaponId);

  void OnEvent(const GameEvent& e) override;
  /// Reloads for a "Load" event unless this very event was handled already. Listeners that need
  /// the loaded record during "Load" (the inventory) call it before they read the record.
  void HandleLoadEvent(const GameEvent& e);

  /// "PlayerData.playerData".
  static std::string SaveFile();
  /// Test-only: the next Instance() builds a new record, as a new process would.
  static void ResetForTests();

private:
  void Load();
  void ResetSaves();
  void CreateNew();
  bool ReadFile(SerializedPlayerData& record);
  void FillSerializedPlayerData(SerializedPlayerData& record) const;
  void ExtractSerializedPlayerData(const SerializedPlayerData& record);
  Routine SaveRoutine(bool force);
  void Write();
  /// Ends a waiting save routine; with `write`, its write happens now instead.
  void EndPendingSave(bool write);

  double _lastTimeSave = 0;
  double _timeToSave = 0;
  bool _savingInProgress = false;
  bool _listening = false;
  uint64_t _loadedForEvent = 0;
  /// The out-of-range tutorial stage last warned about (0 is in range: none yet).
  int _reportedBadStage = 0;
  RoutineId _saveRoutine;
};

} // namespace game
