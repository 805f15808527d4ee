/*
 * Runs the quest manager through whole days and checks which events it picks, when their
 * indicators appear and when they leave. Game events start the work: Refill draws random events,
 * RefillAreaEnabled adds the camp event, and Load draws after a second. The tests then open safes
 * or end the day and compare three views: the manager's current list, the indicators under the
 * player and the news heard on the bus. An indicator can be active yet not shown, which is why the
 * two are counted apart.
 */
#include "QuestFixture.h"
#include "engine/core/Rng.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/events/CharacterEvents.h"
#include "framework/pool/ObjectPool.h"
#include "game/Base/GameEvent.h"
#include "game/Debug/StateValues.h"
#include "game/Levels/InGameEvents/EventIndicator.h"
#include "game/Levels/InGameEvents/LevelEvent.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

#include <set>

using namespace game;
using nlohmann::json;
using Type = InGameEventsManagerEventType;

namespace {
// None of the three needs a gate, so all are usable from the start. B has two safes, the others
// one each.
json ThreeRandomEvents() {
  return json::array({QuestTest::RandomEvent("A", {10, 0, 0}, {{0, 0, 0}}),
                      QuestTest::RandomEvent("B", {-10, 0, 0}, {{0, 0, 0}, {0, 0, 6}}),
                      QuestTest::RandomEvent("C", {0, 0, 25}, {{0, 0, 0}})});
}

// A stage event whose goal a test reaches by hand.
class ReachableStage : public TutorialEvent {
public:
  // Sets only the flag; the completion is noticed and announced in a later frame, not in this
  // call.
  void Reach() { _isCompleted = true; }
  void Restart() { _isCompleted = false; }
};
// Registration lets the scene JSON below create the component by its type name.
REGISTER_COMPONENT(ReachableStage);
} // namespace

// Ids follow the order of the children: the refill event gets 1, A gets 2 and the stage gets 3.
TEST_F(QuestTest, EventsAreNumberedFromOneInSceneOrderAndStartHidden) {
  StartWorld(json::array({RefillEvent(), RandomEvent("A", {10, 0, 0}, {{0, 0, 0}}), TutorialStage("Stage1")}));
  ASSERT_EQ(manager->LevelEvents().size(), 3u);
  EXPECT_EQ(manager->LevelEvents()[0].second->QuestType(), QuestType::NeedRefill);
  EXPECT_EQ(Event("A")->EventId(), 2);
  EXPECT_EQ(manager->LevelEvents()[2].first, 3);
  EXPECT_FALSE(GetScene().Find("Quests/A/Safe0")->ActiveSelf()) << "random events are put away when enabled";
  ASSERT_NE(manager->Pooler(), nullptr);
  EXPECT_EQ(GetScene().Find("Quests/EventIndicator_Pooler")->Get<ObjectPool>(), manager->Pooler());
}

TEST_F(QuestTest, RandomEventsComeOnlyAfterTheTutorial) {
  for (const auto& [stage, chosen] : {std::pair{4, false}, std::pair{5, true}}) {
    SCOPED_TRACE(stage);
    // Each case gets a fresh world by running the fixture's own steps by hand, since both cases
    // share one test body.
    TearDown();
    SetUp();
    StartWorld(ThreeRandomEvents(), stage);
    GameEvent::Trigger("Refill");
    EXPECT_EQ(news.Count(Type::ShowEvents), chosen ? 1 : 0);
    EXPECT_EQ(CurrentIds().size(), chosen ? 2u : 0u);
  }
}

TEST_F(QuestTest, TheDayDrawsUpToTwoDistinctUsableEvents) {
  struct Case {
    int events;
    size_t chosen;
  };
  for (const Case c : {Case{3, 2}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.events);
    TearDown();
    SetUp();
    // The news list is cleared because the twelve announcements expected below are counted for
    // each case alone.
    news.seen.clear();
    json events = ThreeRandomEvents();
    // Keeps the first c.events entries: 3 erases nothing, 1 leaves only A, and 0 leaves an empty
    // list.
    events.erase(events.begin() + c.events, events.end());
    StartWorld(events);
    std::set<int> everChosen;
    // Twelve days make a missed event very unlikely: if two of three are drawn evenly, a given one
    // stays out on all twelve with chance (1/3)^12, about 2 in a million.
    for (int day = 0; day < 12; ++day) {
      GameEvent::Trigger("Refill");
      const std::vector<int> ids = CurrentIds();
      ASSERT_EQ(ids.size(), c.chosen);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "never the same event twice a day";
      everChosen.insert(ids.begin(), ids.end());
      EXPECT_EQ(ActiveIndicatorsOnPlayer(), static_cast<int>(c.chosen));
      EXPECT_EQ(ShownIndicatorsOnPlayer(), 0) << "the indicators wait for the results screen to close";
    }
    EXPECT_EQ(everChosen.size(), static_cast<size_t>(c.events)) << "every usable event comes up some day";
    EXPECT_EQ(news.Count(Type::ShowEvents), 12) << "raised also when nothing was chosen";
  }
}

// With no gates on record only Open is usable, so each day has one event and not two. Opening gate
// 1 alone frees Gated, while Gated2 still lacks gate 2.
TEST_F(QuestTest, AnEventBehindAClosedGateIsNeverChosen) {
  StartWorld(
      json::array({RandomEvent("Open", {10, 0, 0}, {{0, 0, 0}}), RandomEvent("Gated", {-10, 0, 0}, {{0, 0, 0}}, {1}),
                   RandomEvent("Gated2", {0, 0, 20}, {{0, 0, 0}}, {1, 2})}));
  const int open = Event("Open")->EventId();
  for (int day = 0; day < 10; ++day) {
    GameEvent::Trigger("Refill");
    EXPECT_EQ(CurrentIds(), std::vector<int>{open});
  }
  PlayerData::Instance().ProgressGatesInfos = {{1, 500, true}, {2, 100, false}};
  GameEvent::Trigger("Refill");
  const std::vector<int> ids = CurrentIds();
  // Compared as sets, because the order of the draw is random.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{open, Event("Gated")->EventId()}));
}

TEST_F(QuestTest, ChoosingAnEventShowsItsSafesClosedAndPointsItsIndicatorAtIt) {
  StartWorld(json::array({RandomEvent("A", {0, 0, 30}, {{0, 0, 0}})}));
  GameEvent::Trigger("Refill");
  EXPECT_TRUE(Event("A")->Shown());
  EXPECT_TRUE(GetScene().Find("Quests/A/Safe0")->ActiveSelf());
  EXPECT_FALSE(Safe("A", 0)->Openned());
  auto* indicator = player->GetInChildren<EventIndicator>();
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->Target(), &Event("A")->Object());
  EXPECT_EQ(indicator->GetTransform().LocalPosition(), Vec3(0));
  player->GetTransform().SetPosition(Vec3(0, 0.17f, 0));
  manager->ShowEventIndicators();
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1);
}

// The refill event is the first child and so has id 1. The second signal adds neither a list entry
// nor an indicator.
TEST_F(QuestTest, TheRefillEventComesOnceWhateverTheNumberOfSignals) {
  StartWorld(json::array({RefillEvent(), RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}));
  GameplayManager::Instance()->PlayerEnterInCamp(1, GetScene().Find("CampPoint"));
  GameEvent::Trigger("RefillAreaEnabled");
  GameEvent::Trigger("RefillAreaEnabled");
  EXPECT_EQ(CurrentIds(), std::vector<int>{1});
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 1);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1) << "shown at once, with its sprite";
  EXPECT_EQ(news.seen.size(), 0u) << "no bus event for the refill event";
  EXPECT_EQ(player->GetInChildren<EventIndicator>()->Target(), GetScene().Find("CampPoint"));
}

TEST_F(QuestTest, TheRefillEventWaitsForTheEndOfTheTutorial) {
  StartWorld(json::array({RefillEvent()}), 4);
  GameEvent::Trigger("RefillAreaEnabled");
  EXPECT_TRUE(CurrentIds().empty());
}

TEST_F(QuestTest, AfterLoadTheIndicatorsComeOneSecondLaterAfterRefillOnlyWhenAsked) {
  StartWorld(ThreeRandomEvents());
  GameEvent::Trigger("Load");
  PlayerData::Instance().TutorialStage = 5; // the record reloaded a fresh file
  // 0.9 s and then 0.2 s put the two checks on either side of the one-second delay.
  StepSeconds(0.9f);
  EXPECT_TRUE(CurrentIds().empty());
  StepSeconds(0.2f);
  EXPECT_EQ(CurrentIds().size(), 2u);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 2);

  GameEvent::Trigger("Refill");
  // Three seconds are well past the delay used after Load, which shows that Refill starts no such
  // timer.
  StepSeconds(3);
  EXPECT_EQ(CurrentIds().size(), 2u);
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 2) << "the old ones went back, the new ones hang hidden";
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 0);
  manager->ShowEventIndicators();
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 2);
}

TEST_F(QuestTest, ACompletedEventLosesItsIndicatorAtOnceAndLeavesWithinHalfASecond) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}, {0, 0, 6}})}));
  GameEvent::Trigger("Refill");
  manager->ShowEventIndicators();
  // Longer than the 0.5 s sweep, as is the wait after the first safe, so a sweep has passed over
  // the unfinished event without removing it.
  StepSeconds(0.6f);
  Safe("A", 0)->OpenSafe();
  StepSeconds(0.6f);
  EXPECT_FALSE(Event("A")->IsCompleted()) << "one safe of two";
  Safe("A", 1)->OpenSafe();
  StepFrames(1);
  ASSERT_EQ(news.Count(Type::InGameEventCompleted), 1);
  EXPECT_EQ(news.seen.back().EventId, Event("A")->EventId());
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0) << "the indicator goes at once";
  // The event stays in the current list until the next sweep, and 0.51 s covers one full period of
  // 0.5 s.
  StepSeconds(0.51f);
  EXPECT_TRUE(CurrentIds().empty());
  StepSeconds(1);
  EXPECT_EQ(news.Count(Type::InGameEventCompleted), 1) << "announced once";
}

TEST_F(QuestTest, EndingTheDayPutsRandomEventsAwayButLeavesATutorialStageLive) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}}), TutorialStage("Stage1")}));
  GameEvent::Trigger("Refill");
  auto* stage = GetScene().Find("Quests/Stage1")->Get<TutorialEvent>();
  // The stage joins the random event already drawn. Its indicator is the only one shown, as the
  // random event's still waits for ShowEventIndicators.
  manager->AddCustomEvent(*stage);
  EXPECT_EQ(CurrentIds().size(), 2u);
  EXPECT_TRUE(stage->Shown());
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1) << "a custom event shows its indicator at once";

  manager->HideActiveEvents();
  EXPECT_TRUE(CurrentIds().empty());
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0);
  // Inactive children are searched too, so zero means the indicators have left the player and are
  // not merely hidden.
  EXPECT_EQ(player->GetAllInChildren<EventIndicator>(true).size(), 0u) << "the indicators went back to the manager";
  EXPECT_TRUE(stage->Shown()) << "the stage is not told";
  EXPECT_FALSE(GetScene().Find("Quests/A/Safe0")->ActiveSelf());
  manager->AddCustomEvent(*stage);
  EXPECT_EQ(CurrentIds(), std::vector<int>{stage->EventId()}) << "it can come back";
}

TEST_F(QuestTest, AnEventCompletedYesterdayCanComeAgainWithItsSafesClosed) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}));
  GameEvent::Trigger("Refill");
  Safe("A", 0)->OpenSafe();
  // Long enough for the completed event to leave the current list. Its completed flag and the open
  // safe stay as they are until it is chosen again.
  StepSeconds(1.5f);
  ASSERT_TRUE(Event("A")->IsCompleted());
  GameEvent::Trigger("Refill");
  EXPECT_EQ(CurrentIds(), std::vector<int>{Event("A")->EventId()});
  EXPECT_FALSE(Event("A")->IsCompleted());
  EXPECT_FALSE(Safe("A", 0)->Openned());
}

// The stage is never handed to AddCustomEvent here, so its completion is announced without it
// being on the current list.
TEST_F(QuestTest, AStageCompletedWhileHiddenIsAnnouncedInTheNextFrameOncePerShowing) {
  StartWorld(json::array({{{"name", "Stage1"}, {"components", {{{"type", "ReachableStage"}}}}}}), 0);
  // The cast holds because the JSON above creates a ReachableStage, which is found here through
  // its base type.
  auto* stage = static_cast<ReachableStage*>(GetScene().Find("Quests/Stage1")->Get<TutorialEvent>());
  stage->Reach();
  EXPECT_TRUE(news.seen.empty());
  StepFrames(1);
  ASSERT_EQ(news.Count(Type::InGameEventCompleted), 1);
  EXPECT_EQ(news.seen[0].EventId, stage->EventId());
  StepFrames(5);
  EXPECT_EQ(news.Count(Type::InGameEventCompleted), 1);
}

TEST_F(QuestTest, AStageNeverLeavesItsIndicatorBehindWhateverComesFirstSweepOrAnnouncement) {
  StartWorld(json::array({{{"name", "Stage1"}, {"components", {{{"type", "ReachableStage"}}}}}}), 0);
  auto* stage = static_cast<ReachableStage*>(GetScene().Find("Quests/Stage1")->Get<TutorialEvent>());
  // Every phase of the 0.5 s sweep against the frame of the completion.
  for (int frames = 0; frames < 32; ++frames) {
    SCOPED_TRACE(frames);
    // The flag is still set from the round before. It must be cleared before the stage is added,
    // or the stage would be complete before Reach is called.
    stage->Restart();
    manager->AddCustomEvent(*stage);
    StepFrames(frames);
    ASSERT_EQ(ActiveIndicatorsOnPlayer(), 1);
    stage->Reach();
    StepFrames(1);
    // One frame is enough for the indicator to go, whether the sweep or the announcement handles
    // the stage first. The list entry may last until the next sweep, hence the 0.55 s.
    EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0);
    StepSeconds(0.55f);
    EXPECT_TRUE(CurrentIds().empty());
  }
}

// No call to the quest manager is made here: closing the results shows the indicators, and the
// refill offer and the player's death each empty the current list.
TEST_F(QuestTest, TheGameFlowEndsTheEventsAtTheOfferAndAtDeathAndShowsThemAfterTheResults) {
  StartWorld(ThreeRandomEvents());
  GameplayManager* flow = GameplayManager::Instance();
  GameEvent::Trigger("Refill");
  flow->OnRefillScavangeResultClose();
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 2);
  flow->ShowRefillOffer();
  EXPECT_TRUE(CurrentIds().empty());
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0);

  GameEvent::Trigger("Refill");
  ASSERT_EQ(CurrentIds().size(), 2u);
  // The death is sent over the bus with the player's own Character, so the list is emptied within
  // the call, before a frame passes.
  EventBus<CharacterDeathEvent>::Trigger(CharacterDeathEvent{player->Get<Character>(), true, nullptr, nullptr});
  EXPECT_TRUE(CurrentIds().empty());
}

TEST_F(QuestTest, TheTraceStateNamesTheCurrentEvents) {
  StartWorld(json::array({RefillEvent(), RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}));
  EXPECT_EQ(StateValues::Events(GetScene()), json::array());
  GameEvent::Trigger("Refill");
  GameEvent::Trigger("RefillAreaEnabled");
  // Entries stand in the order they were started, not by id: Refill drew event 2 before the signal
  // added event 1.
  EXPECT_EQ(StateValues::Events(GetScene()), json::parse(R"([[2, "RandomEvent", false], [1, "NeedRefill", false]])"));
  EXPECT_EQ(StateValues::Collect(GetScene())["events"], StateValues::Events(GetScene()));
  // Opening its only safe completes A, and 1.6 s leaves time for the sweep to take it off the list
  // while the refill event stays.
  Safe("A", 0)->OpenSafe();
  StepSeconds(1.6f);
  EXPECT_EQ(StateValues::Events(GetScene()), json::parse(R"([[1, "NeedRefill", false]])"));
}
