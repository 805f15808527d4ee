/*
 * Checks how EventPump turns SDL events into pausing, component messages, overlay toggling, input
 * and a quit request. The fixture opens a window and the tests push synthetic events into SDL's
 * queue, then call Poll to have them handled. Results are read from the global time scale and
 * input state, which the fixture resets around each test, and from a probe component that records
 * messages in order.
 */
#include "app/EventPump.h"

#include "app/RunControls.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/WindowTarget.h"
#include "engine/scene/Registry.h"
#include "support/TestWorld.h"

#include <SDL2/SDL.h>
#include <memory>

using namespace engine;
using namespace app;

namespace {
// Logs focus and pause messages in one list, so that their relative order can be compared as well.
struct FocusProbe : Component {
  SCRAPDAYS_COMPONENT(FocusProbe)
public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// A real window on SDL's dummy video driver, fed with pushed events.
class EventPumpTest : public TestWorld {
protected:
  std::unique_ptr<WindowTarget> window;
  DebugOverlay overlay;
  RunControls run;

  void SetUp() override {
    TestWorld::SetUp();
    Input::Reset();
    // A skip here still leads to TearDown, which copes with a window that was never made.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    window = std::make_unique<WindowTarget>("test", 540, 960, false);
    if (!window->Valid()) GTEST_SKIP() << "no window on this video driver";
    SDL_PumpEvents();
    // Opening the window queues events of its own; dropping them leaves only what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The window has to go before SDL_Quit shuts down the video system it belongs to.
    window.reset();
    SDL_Quit();
    Input::Reset();
    Time::SetScale(1);
    TestWorld::TearDown();
  }
  void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window->WindowId();
    e.key.keysym.sym = key;
    // Both the key code and the scancode are filled in, as in a real key event.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void PushWindow(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->WindowId();
    e.window.event = what;
    SDL_PushEvent(&e);
  }
};
} // namespace

TEST_F(EventPumpTest, EscAndFocusPauseTheGameAndReachTheComponents) {
  auto* probe = &GetScene().Create("Probe").Add<FocusProbe>();
  EventPump pump(*world, *window, overlay, run);

  PushKey(SDLK_ESCAPE);
  pump.Poll();
  EXPECT_EQ(Time::Scale(), 0.0f) << "Esc did not pause";
  // Loss and gain are handled in one Poll while Esc holds the pause, so the scale must stay at 0.
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump.Poll();
  EXPECT_EQ(Time::Scale(), 0.0f) << "regaining focus undid the Esc pause";
  PushKey(SDLK_ESCAPE);
  pump.Poll();
  EXPECT_EQ(Time::Scale(), 1.0f);

  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  pump.Poll();
  EXPECT_EQ(Time::Scale(), 0.0f) << "losing focus did not pause";
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  pump.Poll();
  EXPECT_EQ(Time::Scale(), 1.0f);
  // The first blur and focus arrive during the Esc pause, so components hear of focus even then.
  // Esc itself adds no entry, and minimising and restoring add the pause and resume.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "focus", "blur", "pause", "resume", "focus"}));
}

TEST_F(EventPumpTest, AppKeysToggleTheOverlayAndQuitEndsTheLoop) {
  EventPump pump(*world, *window, overlay, run);
  PushKey(SDLK_F3);
  pump.Poll();
  EXPECT_TRUE(overlay.Visible());
  PushKey(SDLK_F3);
  // No key-up follows, so W still counts as held when the direction is read, giving (0, 1).
  PushKey(SDLK_w);
  pump.Poll();
  EXPECT_FALSE(overlay.Visible());
  EXPECT_EQ(Input::KeyDirection(), Vec2(0, 1)) << "other keys reach Input";
  EXPECT_FALSE(pump.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  pump.Poll();
  EXPECT_TRUE(pump.QuitRequested());
}
