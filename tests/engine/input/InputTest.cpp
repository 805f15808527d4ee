/*
 * Feeds hand-made SDL events to the input system and checks the directions, the last device used
 * and what pointer listeners hear. Input state is static, so the fixture resets it around each
 * test. A press is offered to the listeners in turn; the one that returns true then gets the moves
 * and the release of that pointer alone. Held keys take precedence over the gamepad.
 */
#include "engine/input/Input.h"

#include "engine/input/PointerListener.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <vector>

using namespace engine;

namespace {
SDL_Event KeyEvent(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  return e;
}

SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 3) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// SDL_Event is a union, so the position must go into the member that matches the type; motion and
// button events keep it in different places.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Writes down each call as text, such as "down 0 10,20", and answers with take, which decides
// whether it claims the pointer.
struct Recorder : PointerListener {
  bool take = false;
  std::vector<std::string> seen;
  bool Note(const char* what, int id, Vec2 p) {
    seen.push_back(fmt::format("{} {} {},{}", what, id, p.x, p.y));
    return take;
  }
  bool OnPointerDown(int id, Vec2 p) override { return Note("down", id, p); }
  bool OnPointerMove(int id, Vec2 p) override { return Note("move", id, p); }
  bool OnPointerUp(int id, Vec2 p) override { return Note("up", id, p); }
};

class InputTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Input::Reset();
  }
  // Teardown runs in the reverse order of SetUp, so input is reset while the world still exists.
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
  }
  static void Feed(const SDL_Event& e) { Input::HandleEvent(e); }
};
} // namespace

TEST_F(InputTest, DirectionKeysGiveAUnitDirection) {
  // Both parts of a diagonal are one over the square root of two, which keeps its length at 1.
  const float d = 0.70710678f;
  struct Case {
    std::vector<SDL_Scancode> keys;
    Vec2 expected;
  } cases[] = {
      {{}, {0, 0}},
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_S}, {0, -1}},
      {{SDL_SCANCODE_A}, {-1, 0}},
      {{SDL_SCANCODE_RIGHT}, {1, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {d, d}},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, {-d, d}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
      {{SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_D}, {d, d}},
  };
  // Opposite keys cancel out, and W together with Up counts as one push, so adding D still gives
  // an even diagonal.
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.keys) Feed(KeyEvent(k, true));
    Vec2 got = Input::KeyDirection();
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.keys.size() << " keys";
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.keys.size() << " keys";
    EXPECT_EQ(Input::MoveDirection(), got);
    // Letting go of the keys gives the next case a clean start and shows that no direction sticks.
    for (SDL_Scancode k : c.keys) Feed(KeyEvent(k, false));
    EXPECT_EQ(Input::KeyDirection(), Vec2(0));
  }
  Feed(KeyEvent(SDL_SCANCODE_W, true));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
}

TEST_F(InputTest, StickDeadZoneCutsSmallDeflectionsAndRescalesTheRest) {
  struct Case {
    Vec2 raw;
    Vec2 expected;
  } cases[] = {
      {{0.1f, 0}, {0, 0}}, {{0.2f, 0}, {0, 0}},      {{0.6f, 0}, {0.5f, 0}},
      {{0, -1}, {0, -1}},  {{0.12f, 0.12f}, {0, 0}}, {{0.8f, 0.8f}, {0.70710678f, 0.70710678f}},
  };
  for (const Case& c : cases) {
    // The zone works on the length of the push, not on each axis: 0.6 becomes (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. The push (0.12, 0.12) is only 0.17 long and drops to zero, while (0.8, 0.8) is
    // 1.13 long and is cut to length 1.
    Vec2 got = Input::ApplyDeadZone(c.raw, 0.2f);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.raw.x << "," << c.raw.y;
  }

  // Through events: SDL's y grows downwards, ours up; a small push changes nothing.
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
  // 3000 of 32767 is about 0.09 of full travel; stick drift that small must not count as using the
  // pad either.
  EXPECT_EQ(Input::GamepadDirection(), Vec2(0));
  EXPECT_EQ(Input::LastDevice(), InputDevice::None);
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767));
  EXPECT_NEAR(Input::GamepadDirection().y, -1.0f, 1e-4f);
  EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);
  EXPECT_NEAR(Input::MoveDirection().y, -1.0f, 1e-4f) << "the pad moves when no key is held";
  Feed(KeyEvent(SDL_SCANCODE_D, true));
  EXPECT_EQ(Input::MoveDirection(), Vec2(1, 0)) << "held keys win over the pad";
}

TEST_F(InputTest, UnpluggedPadStopsSteering) {
  SDL_Event added{};
  added.type = SDL_CONTROLLERDEVICEADDED;
  // When a pad is added, SDL puts a device index in this field; when one is removed, the field
  // holds the instance id.
  added.cdevice.which = 42; // no such device here: logged, nothing opened
  Feed(added);
  EXPECT_EQ(Input::GamepadCount(), 0);
  EXPECT_EQ(log->Count(LogLevel::Warning, "Gamepad 42 could not be opened"), 1);

  // Axis events steer even though no pad was opened here; the id 7 they carry decides whose
  // removal stops the steering.
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 7));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 8;
  Feed(removed);
  EXPECT_EQ(Input::GamepadDirection(), Vec2(1, 0)) << "another pad's removal stopped this one";
  removed.cdevice.which = 7;
  Feed(removed);
  EXPECT_EQ(Input::GamepadDirection(), Vec2(0));
}

TEST_F(InputTest, PointerListenersGetPressesAndTheTakerKeepsThePointer) {
  Recorder first, second;
  Input::AddPointerListener(&first);
  Input::AddPointerListener(&second);
  Feed(Mouse(SDL_MOUSEMOTION, 5, 5));
  EXPECT_TRUE(first.seen.empty()) << "a hovering mouse is not a pointer move";

  second.take = true;
  // The first listener hears the press but declines it, so the second is asked and takes it; the
  // move and release then skip the first.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Feed(Mouse(SDL_MOUSEMOTION, 12, 25));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 14, 30));
  EXPECT_EQ(first.seen, (std::vector<std::string>{"down 0 10,20"}));
  EXPECT_EQ(second.seen, (std::vector<std::string>{"down 0 10,20", "move 0 12,25", "up 0 14,30"}));
  EXPECT_FALSE(Input::PointerDown(Input::MousePointer));
  EXPECT_EQ(Input::LastDevice(), InputDevice::Pointer);
  EXPECT_TRUE(Input::PointerMode());

  // Touches are in screen fractions; they become pixels and ids from 1.
  Screen::SetSize(540, 960);
  first.seen.clear();
  first.take = true;
  Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.25f));
  EXPECT_TRUE(Input::PointerDown(1));
  // On the 540 x 960 screen (0.5, 0.25) becomes 0.5 * 540 = 270 and 0.25 * 960 = 240. SDL's finger
  // id 99 shows up as pointer 1, as 0 belongs to the mouse.
  EXPECT_EQ(Input::PointerPosition(1), Vec2(270, 240));
  Feed(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f));
  EXPECT_EQ(first.seen, (std::vector<std::string>{"down 1 270,240", "up 1 270,480"}));
  Input::RemovePointerListener(&first);
  Input::RemovePointerListener(&second);
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndPointers) {
  Recorder listener;
  listener.take = true;
  Input::AddPointerListener(&listener);
  Feed(KeyEvent(SDL_SCANCODE_W, true));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 2));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // No key or button release is fed after this, so the input system has to let go by itself.
  Feed(focus);
  EXPECT_EQ(Input::KeyDirection(), Vec2(0));
  EXPECT_FALSE(Input::PointerDown(0));
  // The made-up release carries the last known position, so a listener always gets an end to its
  // press.
  EXPECT_EQ(listener.seen.back(), "up 0 1,2");
  Input::RemovePointerListener(&listener);
}

TEST_F(InputTest, DestroyedListenerIsNeverCalled) {
  {
    // Goes out of scope while it holds the mouse, without being removed by hand.
    Recorder gone;
    gone.take = true;
    Input::AddPointerListener(&gone);
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
  }
  Recorder later;
  Input::AddPointerListener(&later);
  Feed(Mouse(SDL_MOUSEMOTION, 2, 2)); // the taker is gone: the move is offered to the others
  Feed(Mouse(SDL_MOUSEBUTTONUP, 3, 3));
  EXPECT_EQ(later.seen, (std::vector<std::string>{"move 0 2,2", "up 0 3,3"}));
  Input::RemovePointerListener(&later);
}
