#pragma once
#include "game/Base/UtcDateTime.h"
#include "game/Players/ProgressGatesInfo.h"
#include "game/Players/WeaponsLevelInfo.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The player record as written to "PlayerData.playerData". A list that is absent in the file is
/// absent here (the record then fills in its defaults).
struct SerializedPlayerData {
  int LastCampId = 0;
  int TutorialStage = 0;
  bool PrivacyAndTermsAccepted = false;
  bool VibrationOn = true;
  bool SoundOn = true;
  bool MusicOn = true;
  int RateUsAttempts = 0;
  UtcTime RateUsLastTime = UtcDateTime::Now();
  bool Rated = false;
  int Day = 1;
  std::optional<std::vector<std::string>> UnclockedWeapons;
  std::optional<std::vector<WeaponsLevelInfo>> WeaponsLevels;
  std::optional<std::vector<ProgressGatesInfo>> ProgressGatesInfos;

  nlohmann::json ToJson() const;
  /// Reads a record; false (with the reason in `error`) when the file is of another shape or a
  /// field has the wrong type. Missing fields keep the values of a new record.
  static bool FromJson(const nlohmann::json& j, SerializedPlayerData& out, std::string& error);

  bool operator==(const SerializedPlayerData&) const = default;
};

} // namespace game
