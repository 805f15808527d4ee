/*
 * Parses small JSON step scripts, runs them through a ScriptRunner in a test world and checks what
 * reaches the buttons, joystick, key state, player data and log. SetUp builds one canvas and
 * counts clicks by button path. A test then calls Run, which parses the steps and adds the runner
 * to the world, and steps frames or seconds until the steps fall due. CheckElements works apart
 * from that: it compares a script with the scene and needs no frame to pass.
 */
#include "app/replay/ScriptRunner.h"

#include "app/replay/ScriptFormat.h"
#include "engine/input/Input.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiButton.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <map>

using namespace engine;
using namespace game;
using namespace app;

namespace {
// A canvas with three buttons side by side (one hidden, one not interactable), a label over the
// right half of the first, and a joystick over the lower part of the screen.
const char* Ui = R"({"name": "UI", "components": [{"type": "UiCanvas"}], "children": [
  {"name": "Stick", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 0.3], "SizeDelta": [0, 0]},
                                   {"type": "OnScreenJoystick"}]},
  {"name": "Go", "components": [{"type": "UiRect", "AnchoredPosition": [-300, 0], "SizeDelta": [200, 100]},
                                {"type": "UiImage"}, {"type": "UiButton"}],
   "children": [{"name": "Label", "components": [{"type": "UiRect", "SizeDelta": [100, 50]}, {"type": "UiLabel", "Text": "Go"}]}]},
  {"name": "Hidden", "active": false, "components": [{"type": "UiRect", "SizeDelta": [200, 100]},
                                                     {"type": "UiImage"}, {"type": "UiButton"}]},
  {"name": "Locked", "components": [{"type": "UiRect", "AnchoredPosition": [300, 0], "SizeDelta": [200, 100]},
                                    {"type": "UiImage"}, {"type": "UiButton", "Interactable": false}]}
]})";

class ScriptRunnerTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Build(Ui);
    for (const char* name : {"UI/Go", "UI/Hidden", "UI/Locked"}) {
      // The result is dereferenced at once, so Find has to return the inactive Hidden object as
      // well.
      auto* b = GetScene().Find(name)->Get<UiButton>();
      // The lambda copies a pointer to a string literal, which stays valid after the loop has
      // ended.
      b->AddListener([this, name] { ++clicks[name]; });
    }
    // This frame passes before a test adds its runner, so game time is already a frame past zero
    // when a script begins.
    StepFrames(1);
  }
  void TearDown() override {
    // Input is static state that outlives the world; a key left held here would carry over into
    // the next test.
    Input::Reset();
    TestWorld::TearDown();
  }
  // Takes the step objects without their enclosing array. A parse error only fails an EXPECT, so
  // the test goes on with whatever script the result holds. The copy in `script` lets a test give
  // the same steps to CheckElements.
  ScriptRunner& Run(const std::string& steps) {
    ScriptFormat::Result r = ScriptFormat::Parse(R"({"steps": [)" + steps + "]}");
    EXPECT_TRUE(r.ok) << r.error;
    script = r.script;
    return world->AddSystem<ScriptRunner>(r.script);
  }
  // Reading a path that was never clicked inserts 0, so tests can compare it directly.
  std::map<std::string, int> clicks;
  InputScript script;
};
} // namespace

TEST_F(ScriptRunnerTest, TapsGoThroughTheHitTestSoOnlyAVisibleInteractableButtonClicks) {
  Run(R"({"at": 0, "step": "tap", "path": "UI/Go"}, {"at": 0, "step": "tap", "path": "UI/Go/Label"},
         {"at": 0, "step": "tap", "path": "UI/Hidden"}, {"at": 0, "step": "tap", "path": "UI/Locked"})");
  // An empty text means no problem: hidden and locked buttons count as present, although tapping
  // them does nothing.
  EXPECT_EQ(ScriptRunner::CheckElements(script, GetScene()), "");
  StepFrames(2);
  EXPECT_EQ(clicks["UI/Go"], 2) << "the label's centre is on its button";
  EXPECT_EQ(clicks["UI/Hidden"], 0);
  EXPECT_EQ(clicks["UI/Locked"], 0);
}

TEST_F(ScriptRunnerTest, ElementsMissingFromTheSceneAreNamedWithTheirStep) {
  Run(R"({"at": 0, "step": "tap", "path": "UI/Go"}, {"at": 1, "step": "tap", "path": "UI/Nowhere"})");
  // Steps are counted from 0, so the second one is reported as step 1.
  EXPECT_EQ(ScriptRunner::CheckElements(script, GetScene()), "step 1: no UI element \"UI/Nowhere\" in the scene");
  ScriptFormat::Result r = ScriptFormat::Parse(R"({"steps": [{"at": 0, "step": "tap", "path": "UI"}]})");
  EXPECT_EQ(ScriptRunner::CheckElements(r.script, GetScene()), "step 0: no UI element \"UI\" in the scene")
      << "a canvas without a rectangle is not a tap target";
}

TEST_F(ScriptRunnerTest, StepsRunWhenTheirGameTimeComesAndQuitStopsTheRest) {
  auto& runner = Run(R"({"at": 0.5, "step": "tap", "path": "UI/Go"}, {"at": 1, "step": "quit"},
                        {"at": 1, "step": "tap", "path": "UI/Go"})");
  StepSeconds(0.45f);
  EXPECT_EQ(clicks["UI/Go"], 0);
  StepSeconds(0.1f);
  EXPECT_EQ(clicks["UI/Go"], 1);
  EXPECT_FALSE(runner.QuitRequested());
  StepSeconds(0.5f);
  EXPECT_TRUE(runner.QuitRequested());
  // The tap at 0.5 and the quit at 1 make two. The last tap shares the quit's time but comes after
  // it in the script, so it is not run.
  EXPECT_EQ(runner.StepsRun(), 2u);
  EXPECT_EQ(clicks["UI/Go"], 1);
}

TEST_F(ScriptRunnerTest, JoystickHoldsItsDirectionUntilTheNextJoystickStep) {
  Run(R"({"at": 0, "step": "joystick", "x": 0.6, "y": 0.8}, {"at": 1, "step": "joystick", "x": 0, "y": 0})");
  auto* stick = GetScene().Find("UI/Stick")->Get<OnScreenJoystick>();
  StepSeconds(0.5f);
  // The vector has length 1 (0.36 + 0.64), so limiting it to the unit circle would not change it.
  EXPECT_EQ(stick->Direction(), Vec2(0.6f, 0.8f));
  StepSeconds(0.6f);
  EXPECT_EQ(stick->Direction(), Vec2(0));
}

TEST_F(ScriptRunnerTest, AKeyIsHeldForExactlyOneFrame) {
  Run(R"({"at": 0, "step": "key", "key": "F5"})");
  StepFrames(1); // the step runs at the end of this frame
  EXPECT_TRUE(Input::KeyHeld(SDL_SCANCODE_F5));
  StepFrames(1);
  EXPECT_FALSE(Input::KeyHeld(SDL_SCANCODE_F5));
}

TEST_F(ScriptRunnerTest, DebugStepsAreLoggedAsSuch) {
  Run(R"({"at": 0, "step": "set", "field": "Day", "value": 4}, {"at": 0, "step": "event", "name": "Refill"},
         {"at": 0, "step": "kill"})");
  StepFrames(1);
  EXPECT_EQ(PlayerData::Instance().Day, 4);
  EXPECT_EQ(log->Count(LogLevel::Info, "Debug step:"), 2);
  EXPECT_EQ(log->Count(LogLevel::Warning, "Debug step kill: there is no player"), 1);
  // The player data is a singleton and TearDown does not reset it, so Day 4 would leak into later
  // tests.
  PlayerData::ResetForTests();
}
