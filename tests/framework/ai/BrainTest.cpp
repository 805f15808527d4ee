/*
 * Runs a Brain's state machine with scripted parts and checks which hooks it calls, in which order
 * and in which frame. RecordingAction appends its calls to the shared list g_calls, and
 * SwitchDecision gives whatever answer the test has set. BuildWalker creates an object with three
 * states and fills the map of decisions, so it has to run before Set. The tests then step frames
 * and call Take, which hands over the recorded calls and empties the list.
 */
#include "framework/ai/Brain.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/BrainAction.h"
#include "framework/ai/BrainDecision.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// The actions are created from scene text and hold no pointer to the test, so they report through
// this global. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_calls;

// Records its hooks as "label:enter", "label:do", "label:exit".
class RecordingAction : public BrainAction {
  SCRAPDAYS_COMPONENT(RecordingAction)
public:
  void Initialization() override { g_calls.push_back(Label + ":init"); }
  void OnEnterState() override { g_calls.push_back(Label + ":enter"); }
  void PerformAction() override { g_calls.push_back(Label + ":do"); }
  void OnExitState() override { g_calls.push_back(Label + ":exit"); }
};
// Registration lets scene text create the class by naming it as a "type".
REGISTER_COMPONENT(RecordingAction);

// Answers what the test sets, and counts how often it was asked.
class SwitchDecision : public BrainDecision {
  SCRAPDAYS_COMPONENT(SwitchDecision)
public:
  // Tests flip this while the brain runs; scene text can set it as well.
  bool answer = false;
  int asked = 0;
  int entered = 0;
  void Configure(const Config& cfg) override {
    // The base class takes its own settings from the same config, so an override has to pass it
    // on.
    BrainDecision::Configure(cfg);
    cfg.Get("answer", answer);
  }
  void OnEnterState() override { ++entered; }
  bool Decide() override {
    ++asked;
    return answer;
  }
};
REGISTER_COMPONENT(SwitchDecision);

class BrainTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_calls.clear();
  }
  // Patrol -> (Seen) Chase -> (Near) Attack; Chase and Attack go back to Patrol on Lost, and the
  // attack holds while Busy is true, then falls back to Chase when Near is false.
  SceneObject* BuildWalker(const std::string& brainExtra = "") {
    // The text of brainExtra is pasted right after the brain's type, so it must begin with a
    // comma, as in ', "DecisionFrequency": 0.5'. Growl sits on a child without a Label, which is
    // why its calls are recorded as ":init" or ":do".
    std::string text = R"({"name": "Walker", "components": [
        {"type": "Character", "CharacterType": 1},
        {"type": "Health", "InitialHealth": 5, "MaximumHealth": 5, "SwitchOffOnDeath": false},
        {"type": "Brain" )" +
                       brainExtra + R"(, "States": [
          {"Name": "Patrol", "Actions": ["Wander"], "Transitions": [{"Decision": "Seen", "TrueState": "Chase"}]},
          {"Name": "Chase", "Actions": ["Run", "Growl"], "Transitions": [
            {"Decision": "Lost", "TrueState": "Patrol"},
            {"Decision": "Near", "TrueState": "Attack"}]},
          {"Name": "Attack", "Actions": ["Bite"], "Transitions": [
            {"Decision": "Busy", "TrueState": "Attack"},
            {"Decision": "Lost", "TrueState": "Patrol"},
            {"Decision": "Near", "FalseState": "Chase"}]}]},
        {"type": "RecordingAction", "Label": "Wander"},
        {"type": "RecordingAction", "Label": "Run"},
        {"type": "RecordingAction", "Label": "Bite"},
        {"type": "SwitchDecision", "Label": "Seen"},
        {"type": "SwitchDecision", "Label": "Lost"},
        {"type": "SwitchDecision", "Label": "Near"},
        {"type": "SwitchDecision", "Label": "Busy"}],
      "children": [{"name": "Growl", "components": [{"type": "RecordingAction"}]}]})";
    SceneObject* o = Build(text);
    brain = o->Get<Brain>();
    // Keyed by Label, the same name the transitions use, so Set("Near", true) changes the very
    // decision that Chase and Attack ask.
    for (SwitchDecision* d : o->GetAll<SwitchDecision>()) decisions[d->Label] = d;
    return o;
  }
  void Set(const std::string& label, bool answer) { decisions[label]->answer = answer; }
  // Each call returns just what was recorded since the last one, so a test can drop the noise of
  // its set-up by ignoring the result.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }

  Brain* brain = nullptr;
  std::map<std::string, SwitchDecision*> decisions;
};
} // namespace

TEST_F(BrainTest, StartsInTheFirstStateAndPerformsItsActionsEveryFrame) {
  BuildWalker();
  // The first frame initialises, enters Patrol and performs; the second one only performs.
  StepFrames(2);
  EXPECT_EQ(brain->CurrentStateName(), "Patrol");
  // Every action below the brain is initialised once, in scene order; a child object's name
  // serves as the reference of an action without a label.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Wander:init", "Run:init", "Bite:init", ":init", "Wander:enter",
                                              "Wander:do", "Wander:do"}));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(BrainTest, TransitionsLeaveAndEnterStatesInOrder) {
  BuildWalker();
  StepFrames(1);
  Take();
  Set("Seen", true);
  StepFrames(1);
  // The actions of the frame run before the decisions; the new state's actions start next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Wander:do", "Wander:exit", "Run:enter", ":enter"}));
  EXPECT_EQ(brain->CurrentStateName(), "Chase");
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Run:do", ":do"}));
  // Attack is reached on Near being true. There the same decision names only a FalseState, so true
  // keeps the state and false leads back to Chase.
  Set("Near", true);
  StepFrames(1);
  EXPECT_EQ(brain->CurrentStateName(), "Attack");
  Set("Near", false);
  StepFrames(1);
  EXPECT_EQ(brain->CurrentStateName(), "Chase");
}

TEST_F(BrainTest, TheFirstTransitionThatNamesAStateDecidesAndNamingTheCurrentOneHoldsIt) {
  BuildWalker();
  Set("Seen", true);
  Set("Near", true);
  // At most one transition is taken per frame: Patrol to Chase in the first, Chase to Attack in
  // the second.
  StepFrames(2);
  ASSERT_EQ(brain->CurrentStateName(), "Attack");
  // Busy names Attack, the current state, and stands first in its list. Lost and Near would both
  // lead away, so staying proves that they were not reached.
  Set("Busy", true);
  Set("Lost", true);
  Set("Near", false);
  const int lostAsked = decisions["Lost"]->asked;
  Take();
  StepSeconds(0.5f);
  // Held: nothing left or entered again, and the transitions after the holding one are not asked.
  EXPECT_EQ(brain->CurrentStateName(), "Attack");
  for (const std::string& c : Take()) EXPECT_EQ(c, "Bite:do");
  EXPECT_EQ(decisions["Lost"]->asked, lostAsked);
  // Holding does not restart the clock: after half a second of it the time still counts from the
  // one entry.
  EXPECT_GT(brain->TimeInThisState(), 0.45f);
  // Busy has no FalseState, so a false answer passes on to Lost, which is true and leads to
  // Patrol. Near would have led to Chase.
  Set("Busy", false);
  StepFrames(1);
  EXPECT_EQ(brain->CurrentStateName(), "Patrol"); // Lost comes before Near
}

TEST_F(BrainTest, ADecisionSharedByTwoTransitionsIsEnteredOnce) {
  BuildWalker();
  Set("Seen", true);
  Set("Near", true);
  StepFrames(2);
  ASSERT_EQ(brain->CurrentStateName(), "Attack");
  // Chase and Attack both name Lost and Near; each entry told them once.
  EXPECT_EQ(decisions["Lost"]->entered, 2);
  EXPECT_EQ(decisions["Near"]->entered, 2);
  // Busy belongs to Attack alone, so entering Patrol and Chase did not reach it.
  EXPECT_EQ(decisions["Busy"]->entered, 1);
}

TEST_F(BrainTest, StopsWhileItsCharacterIsPausedOrFrozenAndKeepsItsState) {
  SceneObject* o = BuildWalker();
  Character* c = o->Get<Character>();
  Set("Seen", true);
  StepFrames(2);
  ASSERT_EQ(brain->CurrentStateName(), "Chase");
  for (bool frozen : {false, true}) {
    if (frozen)
      c->Freeze();
    else
      c->SetPaused(true);
    Take();
    // Lost would send Chase back to Patrol if it were asked, so the unchanged state shows that
    // decisions rest as well as actions.
    Set("Lost", true);
    StepFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(brain->CurrentStateName(), "Chase");
    // Reset before the character is released, or the first running frame would leave Chase.
    Set("Lost", false);
    c->UnFreeze();
    c->SetPaused(false);
  }
  // The brain picks up where it stopped: the actions perform again without a new enter call.
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Run:do", ":do"}));
}

TEST_F(BrainTest, DeathLeavesTheStateAndARespawnStartsOverWithoutTarget) {
  SceneObject* o = BuildWalker();
  Character* c = o->Get<Character>();
  SceneObject& prey = GetScene().Create("Prey");
  Set("Seen", true);
  StepFrames(2);
  brain->SetTarget(&prey);
  Take();
  // The walker stays active after death, so the frames that follow still run on it, and they show
  // that the exit hooks come once and nothing performs afterwards.
  o->Get<Health>()->Kill();
  StepFrames(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Run:exit", ":exit"}));
  EXPECT_EQ(brain->CurrentState(), nullptr);
  // With Seen still true the respawn frame would go straight on to Chase and add an exit and two
  // enter calls.
  Set("Seen", false);
  c->RespawnAt(Vec3(5, 0, 5), math::Identity);
  StepFrames(1);
  // No init call appears: initialisation belongs to the component's life, not to each start of the
  // brain.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Wander:enter", "Wander:do"}));
  EXPECT_EQ(brain->Target(), nullptr);
}

TEST_F(BrainTest, SwitchingTheObjectOffLeavesTheStateAndOnAgainStartsOver) {
  SceneObject* o = BuildWalker();
  Set("Seen", true);
  StepFrames(2);
  Take();
  o->SetActive(false);
  // The exit hooks run inside SetActive, before another frame is stepped. Entering again waits for
  // the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Run:exit", ":exit"}));
  Set("Seen", false);
  o->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Wander:enter", "Wander:do"}));
}

TEST_F(BrainTest, DecisionFrequencyAsksAtMostOncePerPeriod) {
  BuildWalker(R"(, "DecisionFrequency": 0.5)");
  StepSeconds(3.0f);
  const int asked = decisions["Seen"]->asked;
  // Three seconds hold six periods of 0.5, and asking right at the start can add one. The range
  // allows for periods ending on frame boundaries.
  EXPECT_GE(asked, 6);
  EXPECT_LE(asked, 7);
}

TEST_F(BrainTest, UnknownNamesAreOneErrorEachAndTheRestStillRuns) {
  SceneObject* o = Build(R"({"name": "Confused", "components": [
      {"type": "Brain", "States": [
        {"Name": "A", "Actions": ["Nothing", "Real"], "Transitions": [
          {"Decision": "Nobody", "TrueState": "B"},
          {"Decision": "Yes", "TrueState": "Nowhere"},
          {"Decision": "Yes", "TrueState": "B"}]},
        {"Name": "B", "Actions": ["Real"]},
        {"Actions": ["Real"]}]},
      {"type": "RecordingAction", "Label": "Real"},
      {"type": "SwitchDecision", "Label": "Yes", "answer": true}]})");
  StepFrames(2);
  // The four are the missing action, the missing decision, the missing state and the state without
  // a name. Each is reported once, although the brain runs for two frames.
  EXPECT_EQ(log->Count(LogLevel::Error, "'Confused' (Brain): field 'States'"), 4);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Nothing'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Nobody'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Nowhere'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "malformed"), 1);
  // A transition to a missing state changes nothing and does not stop the next one.
  EXPECT_EQ(o->Get<Brain>()->CurrentStateName(), "B");
}
