#pragma once
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// Formats the game's analytics events and hands them to the installed analytics sink
/// (nothing happens without one). Parameters go in the order listed on each operation.
class AnalyticsEvents {
public:
  /// "tutorial": "step_name"; then the sink's buffer is sent at once.
  static void SendTutorialEvent(const std::string& name);
  /// "player_refill": "day", "kills_count", "money", "on_death".
  static void SendRefillEvent(int day, int deadZombieCount, int bottleCaps, bool death);
  /// "player_death": "day".
  static void SendPlayerDeathEvent(int day);
  /// "unlock_gate": "day", "gate_id", "currency" = "soft".
  static void SendProgressionGateOpenedEvent(int day, int gateId);
  /// "unlock_weapon": "day", "weapon_id" (lower case, spaces as '_'), "weapon_cost", "currency" = "soft".
  static void SendUnlockWeaponEvent(int day, const std::string& weaponId, int cost);
  /// "upgrade_weapon": "day", "upgrade_name", "upgrade_level" (the level reached),
  /// "upgrade_currency" = "soft", "upgrade_value".
  static void SendUpgradeEvent(int day, const std::string& weaponId, int updateLevel, int cost);
  /// "rate_us": "show_reason" ("new_player" below two prompts shown, else "retry"), "rate_result".
  static void SendRateUs(int rateResult);

private:
  static std::string ProcessStringName(const std::string& str);
};

} // namespace game
