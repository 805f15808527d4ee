/*
 * Checks how the quest panel turns active events into lines, one for each quest type, with a
 * rising text for each new line. Start builds the quest world, shows the panel on a canvas and
 * brings the player into camp. The tests then raise "Refill" or "RefillAreaEnabled", open safes or
 * add tutorial events, and read the lines back. "Refill" refreshes the panel at once, while other
 * changes wait for a refresh within half a second, hence the steps of 0.55 s.
 */
#include "game/UI/QuestHelperUI.h"

#include "../Levels/InGameEvents/QuestFixture.h"
#include "game/Base/GameEvent.h"
#include "game/Levels/InGameEvents/LevelEvent.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Managers/GameplayManager.h"

using namespace game;
using nlohmann::json;

namespace {
const char* SafeText = "Find and open the safes";
const char* RefillText = "Back to camp to refill";

// The shipped quest panel (three lines, two rising texts) on a canvas of the quest world.
class QuestPanelTest : public QuestTest {
protected:
  void Start(const json& events) {
    StartWorld(events);
    Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}],
              "children": [{"template": "ui/QuestHelper", "name": "QuestHelper"}]})");
    panel = Find<QuestHelperUI>();
    ASSERT_NE(panel, nullptr);
    panel->ShowView(true);
    GameplayManager::Instance()->PlayerEnterInCamp(1, GetScene().Find("CampPoint"));
  }
  QuestHelperItemUI* Line(int i) {
    return GetScene().Find("Canvas/QuestHelper/Lines/Line" + std::to_string(i))->Get<QuestHelperItemUI>();
  }
  std::string TextOf(int i) { return Line(i)->_helperText->Text(); }
  bool Visible(int i) { return Line(i)->Object().ActiveSelf(); }
  QuestHelperAppearanceText* Rising(int i) {
    return GetScene().Find("Canvas/QuestHelper/Rising" + std::to_string(i))->Get<QuestHelperAppearanceText>();
  }

  QuestHelperUI* panel = nullptr;
};

// One refill event listed ahead of two random events with a safe each. The random events share a
// quest type, which tells a line per type apart from a line per event.
json TwoRandomEvents() {
  return json::array({QuestTest::RefillEvent(), QuestTest::RandomEvent("A", {10, 0, 0}, {{0, 0, 0}}),
                      QuestTest::RandomEvent("B", {-10, 0, 0}, {{0, 0, 0}})});
}
} // namespace

TEST_F(QuestPanelTest, OneLinePerQuestTypeInTheOrderTheEventsCame) {
  Start(TwoRandomEvents());
  GameEvent::Trigger("Refill");
  EXPECT_TRUE(Line(0)->Shown()) << "ShowEvents refreshes at once";
  // The refill event is listed first in the data, but the random events became active first and so
  // take the first line.
  EXPECT_EQ(TextOf(0), SafeText) << "two random events share one line";
  EXPECT_EQ(Line(0)->_icon->Sprite, "QuestSafe");
  EXPECT_EQ(Line(0)->_icon->Color, manager->GetEventInfoByQuestType(QuestType::RandomEvent)->QuestSpriteColor());
  GameEvent::Trigger("RefillAreaEnabled");
  // No time has passed since the event, so the second line has to wait for the next refresh.
  EXPECT_FALSE(Line(1)->Shown()) << "the refill event raises nothing";
  StepSeconds(0.55f);
  EXPECT_TRUE(Line(1)->Shown());
  EXPECT_EQ(TextOf(1), RefillText);
  EXPECT_FALSE(Visible(2));
  EXPECT_TRUE(Rising(0)->InProgress);
  EXPECT_TRUE(Rising(1)->InProgress);
  EXPECT_EQ(Rising(0)->Text->Text(), SafeText);
  EXPECT_EQ(Rising(1)->Text->Text(), RefillText);
  // With the 0.55 s before it, this makes 3.65 s since the first text began to rise.
  StepSeconds(3.1f);
  EXPECT_FALSE(Rising(0)->InProgress) << "a rising text runs about three seconds";
  EXPECT_FALSE(Rising(0)->Object().ActiveSelf());
  EXPECT_EQ(Line(0)->_parentTransform->AnchoredPosition, Vec2(0)) << "slid in";
}

TEST_F(QuestPanelTest, TheLineGoesOnlyWhenEveryEventOfItsTypeIsDone) {
  Start(TwoRandomEvents());
  GameEvent::Trigger("Refill");
  Safe("A", 0)->OpenSafe();
  StepSeconds(1.5f);
  ASSERT_TRUE(Event("A")->IsCompleted());
  // A is done, but B has the same type and is still open, so their shared line must stay.
  EXPECT_TRUE(Line(0)->Shown());
  Safe("B", 0)->OpenSafe();
  StepSeconds(1.1f); // the door, then the completion on the bus
  EXPECT_FALSE(Line(0)->Shown());
  StepSeconds(0.6f);
  EXPECT_FALSE(Visible(0)) << "slid out and switched off";
}

TEST_F(QuestPanelTest, MoreTypesThanLinesShowTheFirstOnes) {
  Start(json::array({RefillEvent(), RandomEvent("A", {10, 0, 0}, {{0, 0, 0}}), TutorialStage("S1"),
                     TutorialStage("S2", "TutorialStage2")}));
  GameEvent::Trigger("Refill");
  GameEvent::Trigger("RefillAreaEnabled");
  // The tutorial events are added by hand after the other two, so four types compete for three
  // lines and the one from S2 is left out.
  manager->AddCustomEvent(*GetScene().Find("Quests/S1")->Get<TutorialEvent>());
  manager->AddCustomEvent(*GetScene().Find("Quests/S2")->Get<TutorialEvent>());
  StepSeconds(0.55f);
  EXPECT_EQ(TextOf(0), SafeText);
  EXPECT_EQ(TextOf(1), RefillText);
  EXPECT_EQ(TextOf(2), "Kill the zombie");
  // The panel does not grow a line for the extra type.
  EXPECT_EQ(panel->_helpersUis.size(), 3u);
}

TEST_F(QuestPanelTest, AShownLineKeepsItsTextWhenTheTypeInItsPlaceChanges) {
  Start(TwoRandomEvents());
  GameEvent::Trigger("RefillAreaEnabled");
  StepSeconds(0.55f);
  ASSERT_EQ(TextOf(0), RefillText);
  GameEvent::Trigger("Refill"); // the refill event ends; the day's random events take first place
  // The refresh has already run, but a line that is showing is not rewritten, so it still holds
  // the old type's text.
  EXPECT_EQ(TextOf(0), RefillText);
  EXPECT_TRUE(Line(0)->Shown());
  panel->ShowView(true); // shown again: hidden, then rewritten at the next refresh
  panel->HideView(true);
  panel->ShowView(true);
  StepSeconds(0.55f);
  EXPECT_EQ(TextOf(0), SafeText);
}

TEST_F(QuestPanelTest, ShowingThePanelClearsItAndTheLinesComeBackWithinHalfASecond) {
  Start(TwoRandomEvents());
  GameEvent::Trigger("Refill");
  // Makes sure that there is a running text for the hide and show to clear.
  ASSERT_TRUE(Rising(0)->InProgress);
  panel->HideView(true);
  panel->ShowView(true);
  // No time passes between hiding, showing and this check, so the clearing cannot be left to the
  // end of an animation.
  EXPECT_FALSE(Visible(0));
  EXPECT_FALSE(Rising(0)->InProgress);
  EXPECT_FALSE(Rising(0)->Object().ActiveSelf());
  StepSeconds(0.55f);
  EXPECT_TRUE(Line(0)->Shown());
  EXPECT_TRUE(Rising(0)->InProgress) << "the slide-in brings its rising text again";
}
