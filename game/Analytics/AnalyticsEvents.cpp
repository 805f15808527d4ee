/*
 * Builds named events with their parameters and passes them to the current sink through Report.
 * Weapon ids go through ProcessStringName first, so unlock and upgrade events spell the same
 * weapon alike. Nothing is kept here between calls.
 */
#include "game/Analytics/AnalyticsEvents.h"

#include "framework/sdk/AnalyticsSink.h"
#include "game/Players/PlayerData.h"

namespace game {

namespace {
void Report(const char* name, const AnalyticsParams& params) {
  // The sink is looked up for every event, so one installed later receives the events that follow;
  // earlier ones are dropped.
  if (AnalyticsSink* sink = AnalyticsSink::Current()) sink->Report(name, params);
}
const std::string Soft = "soft";
} // namespace

void AnalyticsEvents::SendTutorialEvent(const std::string& name) {
  Report("tutorial", {{"step_name", name}});
  if (AnalyticsSink* sink = AnalyticsSink::Current()) sink->Flush();
}

void AnalyticsEvents::SendRefillEvent(int day, int deadZombieCount, int bottleCaps, bool death) {
  Report("player_refill", {{"day", day}, {"kills_count", deadZombieCount}, {"money", bottleCaps}, {"on_death", death}});
}

void AnalyticsEvents::SendPlayerDeathEvent(int day) { Report("player_death", {{"day", day}}); }

void AnalyticsEvents::SendProgressionGateOpenedEvent(int day, int gateId) {
  Report("unlock_gate", {{"day", day}, {"gate_id", gateId}, {"currency", Soft}});
}

void AnalyticsEvents::SendUnlockWeaponEvent(int day, const std::string& weaponId, int cost) {
  Report("unlock_weapon",
         {{"day", day}, {"weapon_id", ProcessStringName(weaponId)}, {"weapon_cost", cost}, {"currency", Soft}});
}

void AnalyticsEvents::SendUpgradeEvent(int day, const std::string& weaponId, int updateLevel, int cost) {
  Report("upgrade_weapon", {{"day", day},
                            {"upgrade_name", ProcessStringName(weaponId)},
                            {"upgrade_level", updateLevel},
                            {"upgrade_currency", Soft},
                            {"upgrade_value", cost}});
}

void AnalyticsEvents::SendRateUs(int rateResult) {
  // The count is read at sending time: 0 or 1 gives "new_player", 2 or more "retry". Changing it
  // before this call can therefore change the reason.
  const std::string reason = PlayerData::Instance().RateUsAttempts < 2 ? "new_player" : "retry";
  Report("rate_us", {{"show_reason", reason}, {"rate_result", rateResult}});
}

std::string AnalyticsEvents::ProcessStringName(const std::string& str) {
  std::string out = str;
  // Each character is replaced in place, so the length stays the same: "Big Gun 2" becomes
  // "big_gun_2". Digits, punctuation and bytes outside ASCII pass unchanged.
  for (char& c : out) {
    if (c == ' ')
      c = '_';
    else if (c >= 'A' && c <= 'Z') // invariant: ASCII letters only, whatever the locale
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

} // namespace game
