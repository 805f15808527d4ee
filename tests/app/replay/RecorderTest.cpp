/*
 * Feeds SDL events and a joystick direction to a Recorder, then reads the file it wrote back
 * through ScriptFormat and checks the steps. SetUp builds a small canvas, works out one pixel for
 * the button and one for the joystick, and adds the recorder to the test world with a fixed seed
 * and clock. Events go straight to OnEvent, while the joystick direction is picked up as frames
 * are stepped. Finish must come before the file is read.
 */
#include "app/replay/Recorder.h"

#include "app/replay/ScriptFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

#include <fstream>
#include <sstream>

using namespace engine;
using namespace app;

namespace {
const char* Ui = R"({"name": "UI", "components": [{"type": "UiCanvas"}], "children": [
  {"name": "Stick", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 0.3], "SizeDelta": [0, 0]},
                                   {"type": "OnScreenJoystick"}]},
  {"name": "Go", "components": [{"type": "UiRect", "SizeDelta": [200, 100]}, {"type": "UiImage"}, {"type": "UiButton"}],
   "children": [{"name": "Label", "components": [{"type": "UiRect", "SizeDelta": [100, 50]}, {"type": "UiLabel", "Text": "Go"}]}]}
]})";

class RecorderTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Build(Ui);
    auto* canvas = GetScene().Find("UI")->Get<UiCanvas>();
    // Layout comes first because the button's rectangle, and the pixel worked out from it, are
    // read right after.
    canvas->Layout();
    goPixel = canvas->CanvasToScreen(GetScene().Find("UI/Go")->Get<UiRect>()->Rect().Center());
    stickPixel = canvas->CanvasToScreen(Vec2(100, 100));
    file = (dataDir / "recorded.json").string();
    InputScript header;
    header.seed = 9;
    header.clock = "2025-02-03T04:05:06.000Z";
    recorder = &world->AddSystem<Recorder>(file, header);
  }
  static SDL_Event Key(SDL_Scancode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = k;
    return e;
  }
  static SDL_Event Mouse(bool down, Vec2 p) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL button events hold whole pixels, so the fraction is cut off.
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    return e;
  }
  void Click(Vec2 down, Vec2 up) {
    recorder->OnEvent(Mouse(true, down));
    recorder->OnEvent(Mouse(false, up));
  }
  Vec2 goPixel{0}, stickPixel{0};
  std::string file;
  Recorder* recorder = nullptr;
};
} // namespace

TEST_F(RecorderTest, KeysTapsAndJoystickChangesAreWrittenAsAScriptThatReadsBack) {
  StepFrames(6);
  recorder->OnEvent(Key(SDL_SCANCODE_F5));
  recorder->OnEvent(Key(SDL_SCANCODE_W)); // moves the joystick direction: not a key step
  Click(goPixel, goPixel);
  Click(goPixel, stickPixel);    // let go elsewhere: no tap
  Click(stickPixel, stickPixel); // the joystick is steered, not tapped
  // Read before the frames are stepped: StepFrames moves the clock on, and the recorded step must
  // carry the earlier time.
  const double pressedAt = Time::GameTime();
  GetScene().Find("UI/Stick")->Get<OnScreenJoystick>()->SetExternalDirection(Vec2(0.3f, 0.4f), true);
  StepFrames(1);
  StepFrames(3); // the same direction: nothing new
  ASSERT_TRUE(recorder->Finish());

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  ScriptFormat::Result r = ScriptFormat::Parse(text.str());
  ASSERT_TRUE(r.ok) << r.error << "\n" << text.str();
  EXPECT_EQ(*r.script.seed, 9u);
  EXPECT_EQ(r.script.clock, "2025-02-03T04:05:06.000Z");
  const auto& s = r.script.steps;
  // Two keys, three clicks and one held direction went in. W, the click let go elsewhere and the
  // click on the joystick leave nothing, and the file closes with a quit, so four steps remain:
  // key, tap, joystick, quit.
  ASSERT_EQ(s.size(), 4u) << text.str();
  EXPECT_EQ(s[0].kind, ScriptStepKind::Key);
  EXPECT_EQ(s[0].name, "F5");
  EXPECT_EQ(s[1].kind, ScriptStepKind::Tap);
  EXPECT_EQ(s[1].name, "UI/Go") << "the button, not the label under the finger";
  EXPECT_EQ(s[2].kind, ScriptStepKind::Joystick);
  EXPECT_EQ(s[2].direction, Vec2(0.3f, 0.4f));
  EXPECT_DOUBLE_EQ(s[2].at, pressedAt) << "set at the end of the frame before the one that walked with it";
  EXPECT_EQ(s[3].kind, ScriptStepKind::Quit);
  EXPECT_DOUBLE_EQ(s[3].at, Time::GameTime());
}
