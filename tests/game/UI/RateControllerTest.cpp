/*
 * Checks when the rate prompt may appear and what its buttons do. TryShowRateView weighs the run
 * time against the rated flag, the attempts and the last showing kept in PlayerData, whereas
 * ShowView opens the prompt regardless of them. The fixture sets its own clock, so a gap of a day
 * needs no waiting; the first half minute is stepped through. Choosing a star enables the Rate
 * button, which records the rating, hides the prompt and opens the store address for five stars.
 */
#include "game/UI/RateController.h"

#include "../GameTest.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Base/UtcDateTime.h"
#include "game/Players/PlayerData.h"
#include "game/UI/RateStar.h"

#include <chrono>

using namespace engine;
using namespace framework;
using namespace game;

using game::RateController;
using game::RateStar;

namespace {
class RateControllerTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    now = UtcDateTime::Now();
    // The clock returns the stored time on each call, so it stands still during a test and a
    // recorded time can be compared exactly.
    UtcDateTime::SetClock([this] { return now; });
    Templates::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"template": "ui/screens/Rate", "name": "Rate"}]}]})"));
    prompt = Find<RateController>();
    ASSERT_TRUE(prompt);
  }
  UiButton* Button(const std::string& child) { return GetScene().Find("Canvas/Rate/" + child)->Get<UiButton>(); }
  int FilledStars() {
    int n = 0;
    for (RateStar* s : GetScene().FindAll<RateStar>(false)) n += s->Filled() ? 1 : 0;
    return n;
  }
  UtcTime now;
  RateController* prompt = nullptr;
};
} // namespace

TEST_F(RateControllerTest, PromptComesAtMostThreeTimesADayApartAfterTheFirstHalfMinute) {
  PlayerData& record = PlayerData::Instance();
  struct Case {
    const char* what;
    bool rated;
    int attempts;
    int minutesSinceLast;
    bool shown;
  };
  const Case early{"within the first 30 s of the run", false, 0, 0, false};
  // With no attempts on record, it is the short run time that holds the prompt back; the same
  // record passes as the first case after the wait.
  record.RateUsAttempts = early.attempts;
  prompt->TryShowRateView();
  EXPECT_FALSE(prompt->IsShown()) << early.what;
  StepSeconds(30.5f);
  ASSERT_GT(Time::Unscaled(), 30);

  // A day is 1440 minutes: 1439 is refused and 1440 is enough. The rated case and the
  // three-attempts case have far longer gaps, so the gap cannot be what refuses them.
  for (const Case& c :
       {Case{"never shown", false, 0, 0, true}, Case{"already rated", true, 0, 5000, false},
        Case{"shown three times", false, 3, 100000, false}, Case{"a minute short of a day", false, 1, 1439, false},
        Case{"a day after the first", false, 1, 1440, true}, Case{"a day after the second", false, 2, 2000, true}}) {
    record.Rated = c.rated;
    record.RateUsAttempts = c.attempts;
    record.RateUsLastTime = now - std::chrono::minutes(c.minutesSinceLast);
    prompt->TryShowRateView();
    EXPECT_EQ(prompt->IsShown(), c.shown) << c.what;
    // A prompt that shows counts itself and stamps the time; a refused one leaves the count as it
    // was.
    EXPECT_EQ(record.RateUsAttempts, c.attempts + (c.shown ? 1 : 0)) << c.what;
    if (c.shown) {
      EXPECT_EQ(record.RateUsLastTime, now) << c.what;
    }
    // Hidden again so that the next case's IsShown speaks for that case alone.
    prompt->HideView(true);
  }
}

TEST_F(RateControllerTest, RateButtonWaitsForAStarAndOnlyFiveStarsOpenTheStore) {
  prompt->ShowView(true);
  StepFrames(1);
  UiButton* rate = Button("Rate");
  EXPECT_FALSE(rate->IsInteractable()) << "no star chosen yet";
  EXPECT_EQ(rate->Object().Get<UiImage>()->Color, prompt->_disableColor);
  EXPECT_FALSE(rate->Click());

  ASSERT_TRUE(Button("Star4")->Click());
  EXPECT_EQ(FilledStars(), 4);
  // A frame passes between choosing a star and reading the button, to let the prompt update it.
  StepFrames(1);
  EXPECT_TRUE(rate->IsInteractable());
  ASSERT_TRUE(rate->Click());
  EXPECT_TRUE(PlayerData::Instance().Rated);
  EXPECT_TRUE(UrlOpener::Opened().empty()) << "four stars lead nowhere";
  EXPECT_FALSE(prompt->IsShown());

  // The four-star rating set this flag, so it is cleared to let the second rating prove that it
  // sets things off afresh.
  PlayerData::Instance().Rated = false;
  prompt->ShowView(true);
  EXPECT_EQ(FilledStars(), 0) << "showing empties the stars";
  ASSERT_TRUE(Button("Star2")->Click());
  // A later choice replaces the earlier one: two stars and then five give 5 filled, not 7.
  ASSERT_TRUE(Button("Star5")->Click());
  EXPECT_EQ(FilledStars(), 5);
  StepFrames(1);
  ASSERT_TRUE(rate->Click());
  ASSERT_EQ(UrlOpener::Opened().size(), 1u);
  EXPECT_EQ(UrlOpener::Opened()[0], RateController::StoreAddress());
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(UrlOpener::Opened()[0].rfind("https://", 0), 0u);
  StepSeconds(0.5f);
  EXPECT_EQ(UrlOpener::Opened().size(), 1u) << "opened once";
}

TEST_F(RateControllerTest, LaterHidesThePromptAndRecordsNothingMore) {
  prompt->ShowView(true);
  // Read after the show, so the comparison covers just what the Later button does.
  const int attempts = PlayerData::Instance().RateUsAttempts;
  ASSERT_TRUE(Button("Later")->Click());
  StepSeconds(0.5f);
  EXPECT_FALSE(GetScene().Find("Canvas/Rate")->ActiveSelf());
  EXPECT_EQ(PlayerData::Instance().RateUsAttempts, attempts);
  EXPECT_FALSE(PlayerData::Instance().Rated);
}
