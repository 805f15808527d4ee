/*
 * Sends analytics events through AnalyticsEvents and reads back what the installed capture sink
 * recorded: name, parameters and number of flushes. A send goes straight to whichever sink is
 * installed at that moment, so the tests clear or replace the sink before the sends they want to
 * inspect. The rate-us event also depends on shared player data, which must be set before sending.
 */
#include "game/Analytics/AnalyticsEvents.h"

#include "../GameTest.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using Params = AnalyticsParams;
using AnalyticsEventsTest = GameTest;
} // namespace

TEST_F(AnalyticsEventsTest, EveryEventHasItsNameKeysOrderAndTypes) {
  struct Case {
    std::function<void()> send;
    std::string name;
    Params params;
  };
  // Names reach analytics in lower case with spaces turned into underscores, so "Big Iron" is
  // expected as "big_iron". The rate-us row relies on the fixture starting with a prompt count
  // that still means "new_player".
  const Case cases[] = {
      {[] { AnalyticsEvents::SendTutorialEvent("stage_1"); }, "tutorial", {{"step_name", std::string("stage_1")}}},
      {[] { AnalyticsEvents::SendRefillEvent(3, 17, 250, true); },
       "player_refill",
       {{"day", 3}, {"kills_count", 17}, {"money", 250}, {"on_death", true}}},
      {[] { AnalyticsEvents::SendPlayerDeathEvent(4); }, "player_death", {{"day", 4}}},
      {[] { AnalyticsEvents::SendProgressionGateOpenedEvent(5, 2); },
       "unlock_gate",
       {{"day", 5}, {"gate_id", 2}, {"currency", std::string("soft")}}},
      {[] { AnalyticsEvents::SendUnlockWeaponEvent(2, "Pistol_Eagle", 500); },
       "unlock_weapon",
       {{"day", 2},
        {"weapon_id", std::string("pistol_eagle")},
        {"weapon_cost", 500},
        {"currency", std::string("soft")}}},
      {[] { AnalyticsEvents::SendUpgradeEvent(6, "Big Iron", 2, 150); },
       "upgrade_weapon",
       {{"day", 6},
        {"upgrade_name", std::string("big_iron")},
        {"upgrade_level", 2},
        {"upgrade_currency", std::string("soft")},
        {"upgrade_value", 150}}},
      {[] { AnalyticsEvents::SendRateUs(5); },
       "rate_us",
       {{"show_reason", std::string("new_player")}, {"rate_result", 5}}},
  };
  for (const Case& c : cases) {
    // Without this, the second case would find two events and fail the size check.
    analytics->Clear();
    c.send();
    // Stops the test here on an empty list, because the next lines read element 0.
    ASSERT_EQ(analytics->Events().size(), 1u) << c.name;
    EXPECT_EQ(analytics->Events()[0].name, c.name);
    // Variant equality compares the held type too: an int sent as a bool would not match.
    EXPECT_EQ(analytics->Events()[0].params, c.params) << c.name;
  }
}

TEST_F(AnalyticsEventsTest, OnlyTheTutorialEventFlushesAndAfterReporting) {
  AnalyticsEvents::SendRefillEvent(1, 0, 0, false);
  EXPECT_EQ(analytics->Flushes(), 0);
  AnalyticsEvents::SendTutorialEvent("stage_2");
  EXPECT_EQ(analytics->Flushes(), 1);
  // The event was recorded while the flush count was still 0, so the report came first and the
  // flush sent it along.
  EXPECT_EQ(analytics->Events().back().flushesBefore, 0);
}

TEST_F(AnalyticsEventsTest, RateUsReasonFollowsThePromptCount) {
  // The boundary lies between 1 and 2: counts 0 and 1 give "new_player", 2 and 7 give "retry".
  for (auto [attempts, reason] :
       {std::pair{0, "new_player"}, std::pair{1, "new_player"}, std::pair{2, "retry"}, std::pair{7, "retry"}}) {
    PlayerData::Instance().RateUsAttempts = attempts;
    analytics->Clear();
    AnalyticsEvents::SendRateUs(3);
    EXPECT_EQ(std::get<std::string>(analytics->Events()[0].params[0].second), reason) << attempts;
  }
}

TEST_F(AnalyticsEventsTest, EventsSentWithoutASinkAreDroppedNotQueued) {
  AnalyticsSink::Install(nullptr);
  AnalyticsEvents::SendTutorialEvent("stage_1");
  AnalyticsEvents::SendRefillEvent(1, 2, 3, false);
  auto sink = std::make_unique<CaptureAnalyticsSink>();
  // Taken before the move, since the unique_ptr is empty once Install has received it.
  CaptureAnalyticsSink* later = sink.get();
  AnalyticsSink::Install(std::move(sink));
  AnalyticsEvents::SendPlayerDeathEvent(1);
  // Had the two earlier events been queued, the new sink would hold three.
  ASSERT_EQ(later->Events().size(), 1u);
  EXPECT_EQ(later->Events()[0].name, "player_death");
}
