/*
 * Checks the single event: when its gates let it be used, when its safes complete it, and what
 * happens with poor scene or asset data. Gate states are written straight into the player's data,
 * while completion goes through opened safes and a stepped frame, because the event notices its
 * safes during its update. The later tests build flawed input and read the log, expecting each
 * fault to be named once and the rest of the quests to keep working.
 */
#include "game/Levels/InGameEvents/LevelEvent.h"

#include "QuestFixture.h"
#include "game/Base/GameEvent.h"
#include "game/Levels/InGameEvents/QuestTypeInformations.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Players/PlayerData.h"

using namespace game;
using nlohmann::json;
using Type = InGameEventsManagerEventType;

TEST_F(QuestTest, AnEventIsUsableOnlyWhenEveryGateItNeedsIsOpen) {
  StartWorld(json::array(
      {RandomEvent("Free", {10, 0, 0}, {{0, 0, 0}}), RandomEvent("Gated", {-10, 0, 0}, {{0, 0, 0}}, {3, 5})}));
  struct Case {
    std::vector<ProgressGatesInfo> gates;
    bool usable;
  };
  // Gated needs 3 and 5 together. Gate 5 fails it both when absent and when present but closed,
  // and open gates with other ids, 4 and 6, do not count. The number of gates is printed to tell
  // failing cases apart.
  const Case cases[] = {
      {{}, false},
      {{{3, 100, true}}, false},
      {{{3, 100, true}, {5, 40, false}}, false},
      {{{3, 100, true}, {5, 100, true}}, true},
      {{{4, 100, true}, {6, 100, true}}, false},
  };
  for (const Case& c : cases) {
    PlayerData::Instance().ProgressGatesInfos = c.gates;
    EXPECT_EQ(Event("Gated")->CanBeUsed(), c.usable) << c.gates.size();
    EXPECT_TRUE(Event("Free")->CanBeUsed());
  }
}

TEST_F(QuestTest, OpeningTheLastSafeCompletesTheEventInThatFrameOnce) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}, {0, 0, 6}, {6, 0, 0}})}));
  LevelEvent* event = Event("A");
  ASSERT_EQ(event->Objects().size(), 3u);
  GameEvent::Trigger("Refill");
  Safe("A", 0)->OpenSafe();
  // Safe 2 is opened before safe 1, so the count of opened safes has to decide and not the last
  // position in the list.
  Safe("A", 2)->OpenSafe();
  StepFrames(2);
  EXPECT_FALSE(event->IsCompleted());
  Safe("A", 1)->OpenSafe();
  StepFrames(1);
  EXPECT_TRUE(event->IsCompleted());
  EXPECT_EQ(news.Count(Type::InGameEventCompleted), 1);
  StepFrames(10);
  EXPECT_EQ(news.Count(Type::InGameEventCompleted), 1);
}

// The event has its only safe open, but it is hidden before a frame can notice that, and a hidden
// event neither completes nor is announced.
TEST_F(QuestTest, AHiddenEventDoesNotComplete) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}));
  GameEvent::Trigger("Refill");
  Safe("A", 0)->OpenSafe();
  manager->HideActiveEvents(); // the refill offer opens before the frame's update
  StepFrames(3);
  EXPECT_FALSE(Event("A")->IsCompleted());
  EXPECT_EQ(news.Count(Type::InGameEventCompleted), 0);
}

TEST_F(QuestTest, BrokenEventsAreNamedOnceAndNeverChosen) {
  json empty = {{"name", "Empty"}, {"components", {{{"type", "LevelEvent"}}}}};
  json sleeping = RandomEvent("Sleeping", {10, 0, 0}, {{0, 0, 0}, {0, 0, 6}});
  // Changed in the JSON before the build, so Safe1 is already inactive when the event gathers its
  // objects. It is left out, and the event stays usable with Safe0 alone.
  sleeping["children"][1]["active"] = false;
  StartWorld(json::array({empty, sleeping}));
  EXPECT_EQ(log->Count(LogLevel::Warning, "'Quests/Empty' (LevelEvent): the event has no event objects"), 1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "'Quests/Sleeping/Safe1' is not on an active object"), 1);
  for (int day = 0; day < 5; ++day) GameEvent::Trigger("Refill");
  EXPECT_EQ(CurrentIds(), std::vector<int>{Event("Sleeping")->EventId()});
  EXPECT_EQ(Event("Sleeping")->Objects().size(), 1u);
  // Still two after five refills: the warnings belong to the set-up and are not repeated with each
  // day's draw.
  EXPECT_EQ(log->Count(LogLevel::Warning, "LevelEvent"), 2);
}

TEST_F(QuestTest, WithoutAnIndicatorTemplateNoEventStarts) {
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}), 5, {{"_eventIndicator", ""}});
  EXPECT_EQ(log->Count(LogLevel::Error, "no indicator template is set"), 1);
  GameEvent::Trigger("Refill");
  EXPECT_TRUE(CurrentIds().empty());
  EXPECT_FALSE(Event("A")->Shown());
  // ShowEvents is raised for the day even though no event could start.
  EXPECT_EQ(news.Count(Type::ShowEvents), 1);
}

// Entry 0 is complete, entry 1 lacks its description and entry 2 has an unknown type. Both faults
// go into a single error for the file, and only entry 0 can be looked up afterwards.
TEST_F(QuestTest, QuestTypeDataWithBadEntriesKeepsTheGoodOnesAndNamesTheFileOnce) {
  UseTempAssets();
  PutAsset("Quests/Broken", {{"_infos",
                              {{{"_quesType", "RandomEvent"},
                                {"_defaultQuestDescription", "Open the safes"},
                                {"_questLogSprite", "QuestSafe"},
                                {"_indicatorSprite", "QuestSafe"},
                                {"_questSpriteColor", "#f2c94c"}},
                               {{"_quesType", "NeedRefill"}, {"_questLogSprite", "QuestCamp"}},
                               {{"_quesType", "SideQuest"},
                                {"_defaultQuestDescription", "?"},
                                {"_questLogSprite", "?"},
                                {"_indicatorSprite", "?"},
                                {"_questSpriteColor", "#ffffff"}}}}});
  Build(R"({"name": "Quests", "components": [{"type": "InGameEventsManager",
           "_questTypeInformations": "Quests/Broken", "_eventIndicator": "quests/EventIndicator"}]})");
  // This local hides the fixture's member of the same name, which only StartWorld fills and which
  // is not used in this test.
  auto* manager = Find<InGameEventsManager>();
  EXPECT_EQ(log->Count(LogLevel::Error, "Broken.json"), 1);
  EXPECT_TRUE(log->Contains("entry 1 has no '_defaultQuestDescription'"));
  EXPECT_TRUE(log->Contains("entry 2 unknown quest type \"SideQuest\""));
  ASSERT_NE(manager->GetEventInfoByQuestType(QuestType::RandomEvent), nullptr);
  // The colour #f2c94c is split into bytes and divided by 255: 242, 201 and 76 give about 0.949,
  // 0.788 and 0.298, with alpha 1.
  EXPECT_EQ(manager->GetEventInfoByQuestType(QuestType::RandomEvent)->QuestSpriteColor(),
            Vec4(0xf2 / 255.0f, 0xc9 / 255.0f, 0x4c / 255.0f, 1));
  EXPECT_EQ(manager->GetEventInfoByQuestType(QuestType::NeedRefill), nullptr);
}

TEST_F(QuestTest, AnEventWhoseTypeHasNoInformationStillCountsButShowsNoIcon) {
  // A copy of the assets is needed, not an empty folder, because StartWorld loads the shipped
  // templates and loot table besides the file added here.
  UseCopyOfAssets();
  PutAsset("Quests/OnlyRefill", {{"_infos",
                                  {{{"_quesType", 0},
                                    {"_defaultQuestDescription", "Refill"},
                                    {"_questLogSprite", "QuestCamp"},
                                    {"_indicatorSprite", "QuestCamp"},
                                    {"_questSpriteColor", "#6fcf97"}}}}});
  StartWorld(json::array({RandomEvent("A", {10, 0, 0}, {{0, 0, 0}})}), 5,
             {{"_questTypeInformations", "Quests/OnlyRefill"}});
  GameEvent::Trigger("Refill");
  manager->ShowEventIndicators();
  // The second call shows that the warning about the type is given once and not at each showing.
  manager->ShowEventIndicators();
  EXPECT_EQ(CurrentIds().size(), 1u);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 0);
  EXPECT_EQ(log->Count(LogLevel::Warning, "quest type RandomEvent has no information"), 1);
}
