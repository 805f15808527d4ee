/*
 * Plays the five tutorial stages in a small quest world and checks when each one appears,
 * completes, saves and hands over to the next. Start builds the world from TutorialEvents and sets
 * the stage number, and stepping the clock then lets the manager show that stage. A test reaches
 * the goal through the inventory, the player record or a named event. It reads the outcome from
 * the record's stage number, the analytics steps and the manager's current events. Tests with
 * several cases rebuild the fixture themselves for each one.
 */
#include "QuestFixture.h"
#include "engine/scene/World.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/PikableItemsType.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/InGameEventsManager.h"
#include "game/Managers/TutorialManager.h"
#include "game/Players/PlayerData.h"

#include <string>
#include <vector>

using namespace game;
using nlohmann::json;

namespace {
// Every named game event, in order.
struct NamedEvents : EventListener<GameEvent> {
  std::vector<std::string> names;
  // Registers on construction, so the list holds just what is raised during the object's lifetime.
  // Create it after the setup whose events should not count, because tests compare the whole list.
  NamedEvents() { EventBus<GameEvent>::Add(this); }
  ~NamedEvents() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override { names.emplace_back(e.EventName); }
};

// The five stages as the map sets them up (kill, gather, refill, workbench, gate 1 for 50 caps),
// the tutorial enemy switched off far from the player, and the manager pointing at them.
json TutorialEvents(const json& managerFields = json::object()) {
  json manager = {{"type", "TutorialManager"},
                  {"_stage1TutorialEvent", "/Quests/Kill"},
                  {"_stage2TutorialEvent", "/Quests/Gather"},
                  {"_stage3TutorialEvent", "/Quests/Refill"},
                  {"_stage4TutorialEvent", "/Quests/Workbench"},
                  {"_stage5TutorialEvent", "/Quests/Gate"}};
  // Overrides are applied key by key: null removes the field from the manager, any other value
  // replaces it. So {"_stage2TutorialEvent": null} gives a manager with no second stage set, while
  // the other four stay as they are.
  for (auto& [k, v] : managerFields.items()) {
    if (v.is_null())
      manager.erase(k);
    else
      manager[k] = v;
  }
  // Object names matter here: the manager finds the stages by absolute path ("/Quests/Kill"), the
  // kill stage finds its enemy as a sibling ("../Zombie"), and the gather stage finds its loot as
  // a child ("./Loot"). Renaming an object means changing these paths and the lookups in the
  // tests.
  return json::array(
      {{{"name", "Zombie"}, {"template", "enemies/Zombie"}, {"position", {0, 0.17, 40}}, {"active", false}},
       {{"name", "Kill"},
        {"components", {{{"type", "KillEnemyTutorialEvent"}, {"_questType", "TutorialStage1"}, {"_enemy", "../Zombie"}}}}},
       {{"name", "Gather"},
        {"position", {6, 0, 0}},
        {"components", {{{"type", "GatherResourcesTutorialEvent"}, {"_questType", "TutorialStage2"}, {"_loot", "./Loot"}}}},
        {"children",
         {{{"name", "Loot"},
           {"components",
            {{{"type", "LootSurvival"},
              {"LootMode", "SurvivalLootTableSO"},
              {"SurvivalLootTableSO", "Items/Loot/TutorialLoot"},
              {"DropOnDeath", false}}}}}}}},
       {{"name", "Refill"}, {"components", {{{"type", "RefillTutorialEvent"}, {"_questType", "TutorialStage3"}}}}},
       {{"name", "Workbench"},
        {"components", {{{"type", "WorkbenchActivateTutorialEvent"}, {"_questType", "TutorialStage4"}}}}},
       {{"name", "Gate"},
        {"components",
         {{{"type", "OpenProgressionGateTutorialEvent"},
           {"_questType", "TutorialStage5"},
           {"_gateId", 1},
           {"_gateCost", 50}}}}},
       {{"name", "Tutorial"}, {"components", {manager}}}});
}

class TutorialTest : public QuestTest {
protected:
  void Start(int stage, const json& managerFields = json::object()) {
    StartWorld(TutorialEvents(managerFields), stage);
    GameEvent::Trigger("Load"); // the game's start: the inventory takes its default weapons
    // Must come after "Load", which rereads the record from its file and would put the stage back
    // to the saved value.
    PlayerData::Instance().TutorialStage = stage; // as the record would have loaded it
  }
  // Finds the stage's component by object name, or returns null if the object or component is
  // missing. The overload without a parameter returns the saved stage number instead.
  TutorialEvent* Stage(const std::string& name) const {
    SceneObject* o = world->GetScene().Find("Quests/" + name);
    return o ? o->Get<TutorialEvent>() : nullptr;
  }
  // The quest type of the one current event; NeedRefill stands for "none or several".
  QuestType Live() const {
    const auto& current = manager->CurrentEvents();
    // No tutorial stage has this type, so EXPECT_EQ against a stage fails both when nothing is
    // current and when two events are. EXPECT_NE is weaker: it passes in both of those cases.
    return current.size() == 1 ? current[0].second.Event->QuestType() : QuestType::NeedRefill;
  }
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    // std::get throws if step_name is not a string, so a change of the parameter's type fails the
    // test instead of passing unnoticed.
    for (const auto& e : analytics->Named("tutorial"))
      for (const auto& [key, value] : e.params)
        if (key == "step_name") steps.push_back(std::get<std::string>(value));
    return steps;
  }
  int Stage() const { return PlayerData::Instance().TutorialStage; }
  Inventory* PlayersInventory() { return Find<Inventory>(); }
};
} // namespace

TEST_F(TutorialTest, AFinishedTutorialShowsNoStage) {
  // Stage numbers count from 0, so 0 to 4 are the five stages and 5 means finished; 7 checks a
  // number beyond that.
  for (int stage : {5, 7}) {
    SCOPED_TRACE(stage);
    // The framework sets the fixture up once per test, so each pass discards the previous world
    // and record and starts anew.
    TearDown();
    SetUp();
    Start(stage);
    StepSeconds(3);
    EXPECT_TRUE(manager->CurrentEvents().empty());
    EXPECT_TRUE(Steps().empty());
    EXPECT_FALSE(GetScene().Find("Quests/Zombie")->ActiveSelf()) << "the tutorial enemy stays away";
  }
}

TEST_F(TutorialTest, CompletingTheFirstStageReportsSavesAnnouncesAndBringsTheNextOneLater) {
  Start(0);
  StepSeconds(1.4f);
  EXPECT_TRUE(manager->CurrentEvents().empty()) << "the first stage waits 1.5 s";
  // 1.4 s + 0.2 s = 1.6 s, just past the 1.5 s wait.
  StepSeconds(0.2f);
  ASSERT_EQ(Live(), QuestType::TutorialStage1);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1);
  SceneObject* zombie = GetScene().Find("Quests/Zombie");
  ASSERT_TRUE(zombie->ActiveSelf()) << "the stage brings its enemy into the world";
  EXPECT_EQ(manager->CurrentEvents()[0].second.Event->GetEventPointTransform(), zombie) << "the indicator follows it";

  // Created after the stage is up, so the "Load" of the start is not in the list compared below.
  NamedEvents named;
  const int flushes = analytics->Flushes();
  zombie->Get<Health>()->Kill();
  EXPECT_EQ(Steps(), std::vector<std::string>{"stage_1"});
  EXPECT_GT(analytics->Flushes(), flushes) << "the tutorial step is sent at once";
  EXPECT_EQ(Stage(), 1);
  EXPECT_EQ(named.names, (std::vector<std::string>{"Save", "TutorialStageCompleted"}));
  StepFrames(1);
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0) << "the completion takes the indicator away";
  // The wait between stages is shorter than the one at the start: nothing yet after 1.1 s, the
  // next stage by 1.3 s.
  StepSeconds(1.1f);
  EXPECT_NE(Live(), QuestType::TutorialStage2);
  StepSeconds(0.2f);
  EXPECT_EQ(Live(), QuestType::TutorialStage2);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1);
  // Saves reach the file about half a second after they are asked for, so the file is read only
  // after another second. The default of -1 makes a missing key fail.
  StepSeconds(1);
  EXPECT_EQ(json::parse(ReadSave("PlayerData.playerData")).value("TutorialStage", -1), 1);
}

TEST_F(TutorialTest, GatheringCompletesOnTheFirstResourceChangeWhateverItsSource) {
  Start(1);
  // Given while the stage is still waiting to appear, so this change must leave the stage number
  // at 1.
  PlayersInventory()->AddItem(PikableItemsType::Scrap, 1);
  StepSeconds(1.6f);
  EXPECT_EQ(Stage(), 1) << "a change before the stage is shown does not count";
  ASSERT_EQ(Live(), QuestType::TutorialStage2);
  int thrown = 0;
  // The bool adds 0 or 1, so inactive pickers are found but not counted.
  for (ItemPickerByTime* p : GetScene().FindAll<ItemPickerByTime>(true)) thrown += p->Object().IsActiveInTree();
  EXPECT_EQ(thrown, 3) << "the stage throws out its loot";

  PlayersInventory()->AddItem(PikableItemsType::Food, 1); // not the stage's loot
  EXPECT_EQ(Stage(), 2);
  // A second change after completion must neither move the number on to 3 nor report the step
  // again.
  PlayersInventory()->AddItem(PikableItemsType::Food, 1);
  EXPECT_EQ(Stage(), 2);
  EXPECT_EQ(Steps(), std::vector<std::string>{"stage_2"});
}

TEST_F(TutorialTest, TheWorkbenchStageNeedsTheMeleeUpgradeBeforeTheScreenCloses) {
  Start(3);
  StepSeconds(1.6f);
  ASSERT_EQ(Live(), QuestType::TutorialStage4);
  // Closing the screen is the moment the melee level is checked. At level 1 it does nothing; after
  // the upgrade to level 2 the same event completes the stage.
  GameEvent::Trigger("WorkbenchDeActivate");
  EXPECT_EQ(Stage(), 3) << "closed at melee level 1";
  const auto melee = PlayersInventory()->GetEquippedWeaponByType(WeaponType::Melee);
  ASSERT_TRUE(melee);
  PlayerData::Instance().UpgradeWeapon(melee->WeaponId);
  EXPECT_EQ(Stage(), 3) << "the upgrade alone is not the goal";
  GameEvent::Trigger("WorkbenchDeActivate");
  EXPECT_EQ(Stage(), 4);
}

TEST_F(TutorialTest, TheGateStageCompletesOnceWhenItsAmountIsPaid) {
  Start(4);
  StepSeconds(1.6f);
  ASSERT_EQ(Live(), QuestType::TutorialStage5);
  PlayerData& record = PlayerData::Instance();
  // Gate 1 costs 50. After 30 the stage is still open, and the 100 paid to gate 2 does not count.
  // The next 30 brings gate 1 to 60 and completes the stage; a further 30 must not complete it
  // again.
  record.SpendMoneyOnProgressionGate(1, 30);
  record.SpendMoneyOnProgressionGate(2, 100); // another gate
  EXPECT_EQ(Stage(), 4);
  record.SpendMoneyOnProgressionGate(1, 30);
  EXPECT_EQ(Stage(), 5);
  record.SpendMoneyOnProgressionGate(1, 30);
  StepSeconds(2);
  EXPECT_EQ(Stage(), 5);
  EXPECT_EQ(Steps(), std::vector<std::string>{"stage_5"});
  EXPECT_TRUE(manager->CurrentEvents().empty()) << "nothing follows the last stage";
}

TEST_F(TutorialTest, AStageReachedWhileHiddenDoesNotCompleteButTheEnemyOfAShownKillStageAlwaysCounts) {
  // Pairs a stage's object name with the action that would complete it. The lambdas capture
  // nothing, so they convert to plain function pointers.
  struct Goal {
    const char* stage;
    void (*reach)(Inventory&);
  };
  const Goal goals[] = {
      {"Gather", [](Inventory& i) { i.AddItem(PikableItemsType::Scrap, 1); }},
      {"Refill", [](Inventory&) { GameEvent::Trigger("Refill"); }},
      {"Workbench",
       [](Inventory& i) {
         PlayerData::Instance().UpgradeWeapon(i.GetEquippedWeaponByType(WeaponType::Melee)->WeaponId);
         GameEvent::Trigger("WorkbenchDeActivate");
       }},
      {"Gate", [](Inventory&) { PlayerData::Instance().SpendMoneyOnProgressionGate(1, 100); }},
  };
  // At stage 5 no stage is shown, so one world serves all four goals: none of them may complete,
  // and the number stays at 5 throughout.
  Start(5);
  for (const Goal& goal : goals) {
    SCOPED_TRACE(goal.stage);
    goal.reach(*PlayersInventory());
    EXPECT_FALSE(Stage(goal.stage)->IsCompleted());
  }
  EXPECT_EQ(Stage(), 5);
  EXPECT_TRUE(Steps().empty());

  TearDown();
  SetUp();
  Start(0);
  StepSeconds(1.6f);
  ASSERT_EQ(Live(), QuestType::TutorialStage1);
  // Unlike the goals above, a kill counts even after the event was hidden, because the stage had
  // been shown before.
  Stage("Kill")->HideEvent();
  GetScene().Find("Quests/Zombie")->Get<Health>()->Kill();
  EXPECT_TRUE(Stage("Kill")->IsCompleted());
  EXPECT_EQ(Stage(), 1);
}

TEST_F(TutorialTest, TheOfferOrADeathTakesTheIndicatorButTheStageStaysLive) {
  Start(2);
  StepSeconds(1.6f);
  ASSERT_EQ(Live(), QuestType::TutorialStage3);
  // Empties the manager's current events but leaves the stage's own Shown state true, which is why
  // the "Refill" below still completes it.
  manager->HideActiveEvents(); // what the refill offer and a death do
  EXPECT_TRUE(manager->CurrentEvents().empty());
  EXPECT_EQ(ActiveIndicatorsOnPlayer(), 0);
  EXPECT_TRUE(Stage("Refill")->Shown());
  GameEvent::Trigger("Refill");
  EXPECT_EQ(Stage(), 3);
  StepSeconds(1.4f);
  EXPECT_EQ(Live(), QuestType::TutorialStage4);
  EXPECT_EQ(ShownIndicatorsOnPlayer(), 1) << "the next stage comes with a new indicator";
}

TEST_F(TutorialTest, AStageWithoutItsEventIsOneErrorAndIsSkippedSoThePlayerGoesOn) {
  // Two ways to lose the event: null removes the field altogether, and the other value is a path
  // that leads to no object.
  for (const json& field : {json(nullptr), json("/Quests/Nowhere")}) {
    SCOPED_TRACE(field.dump());
    TearDown();
    SetUp();
    Start(1, {{"_stage2TutorialEvent", field}});
    // The first count proves there is a single error in all, the second that this error names the
    // broken field.
    EXPECT_EQ(log->Count(LogLevel::Error), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, "_stage2TutorialEvent"), 1);
    // The error comes at the start, but the skip happens only when the stage would have appeared.
    // It moves the number from 1 to 2, and the third stage then follows after the usual wait.
    StepSeconds(1.6f);
    EXPECT_EQ(log->Count(LogLevel::Warning, "stage 2 of the tutorial"), 1);
    EXPECT_EQ(Stage(), 2);
    EXPECT_TRUE(Steps().empty()) << "a skipped stage is not reported as played";
    StepSeconds(1.4f);
    EXPECT_EQ(Live(), QuestType::TutorialStage3);
  }
}

TEST_F(TutorialTest, ASavedStageOutsideTheTutorialIsKeptWithinIt) {
  struct Case {
    int saved, loaded, warnings;
  };
  // Out-of-range values go to the nearest end with one warning: -3 becomes 0 and 42 becomes 5.
  // Both 3 and 5 are valid and load silently, 5 being the finished tutorial.
  for (const Case& c : {Case{-3, 0, 1}, Case{42, 5, 1}, Case{3, 3, 0}, Case{5, 5, 0}}) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    // The file has to exist before Instance() is first called, since that call reads it. The
    // record must in turn exist before "Load" so that it hears the event.
    WriteSave("PlayerData.playerData", json{{"TutorialStage", c.saved}, {"Day", 2}});
    PlayerData::Instance();
    GameEvent::Trigger("Load");
    EXPECT_EQ(Stage(), c.loaded);
    EXPECT_EQ(PlayerData::Instance().Day, 2) << "the rest of the save is kept";
    EXPECT_EQ(log->Count(LogLevel::Warning, "TutorialStage"), c.warnings);
  }
}

TEST_F(TutorialTest, APlayerTooShortOfCapsForTheWorkbenchOrGateStageMayRefillToEarnThem) {
  struct Case {
    int stage, caps;
    bool refill;
  };
  // The melee upgrade costs 100, the gate stage asks for 50.
  for (const Case& c : {Case{3, 0, true}, Case{3, 100, false}, Case{4, 49, true}, Case{4, 50, false},
                        Case{1, 0, false}, Case{5, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", caps " << c.caps);
    TearDown();
    SetUp();
    Start(c.stage);
    // Adds the difference, so the player ends with exactly c.caps whatever the start gave; the
    // amount may be negative.
    PlayersInventory()->AddBottleCaps(c.caps - PlayersInventory()->CurrentBottleCaps());
    StepSeconds(1.6f);
    // After the tutorial the camp's own conditions apply: the player has not left it yet.
    EXPECT_EQ(GameplayManager::Instance()->CanRefill(), c.refill);
  }
}
