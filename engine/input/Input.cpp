/*
 * Turns SDL events into key, stick, button and pointer state that the accessors can read at any
 * time. HandleEvent sorts each event to a helper, which updates one shared State; pointer helpers
 * also offer the event to the listeners in turn, and the one that takes a press gets the rest of
 * that drag. All pads feed a single stick and button set, so the game sees them as one. The
 * helpers also note the device used last, leaving out input such as stick drift.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/PointerListener.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {
constexpr int MaxPads = 8;
constexpr float AxisScale = 1.0f / 32767.0f;

struct Pointer {
  bool down = false;
  Vec2 pos{0};
  SDL_FingerID finger = 0;
  PointerListener* owner = nullptr;
};

struct Pad {
  SDL_JoystickID id = -1;
  SDL_GameController* controller = nullptr;
};

struct State {
  std::array<bool, SDL_NUM_SCANCODES> keys{};
  Vec2 stick{0};
  SDL_JoystickID stickPad = -1;
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  std::array<Pad, MaxPads> pads{};
  std::array<Pointer, Input::MaxPointers> pointers{};
  std::vector<PointerListener*> listeners;
  float deadZone = Input::DefaultDeadZone;
  InputDevice last = InputDevice::None;
};

State& S() {
  static State s;
  return s;
}

// --- pointers ---------------------------------------------------------------------------------

int FingerSlot(SDL_FingerID finger, bool allocate) {
  // Slot 0 belongs to the mouse, so fingers use 1 to 10. Only slots that are down are matched,
  // because a lifted finger leaves its old id behind.
  auto& p = S().pointers;
  for (int i = 1; i < Input::MaxPointers; ++i)
    if (p[i].down && p[i].finger == finger) return i;
  if (!allocate) return -1;
  // The lowest free slot is reused: with fingers in 1 and 2, lifting the first gives the next
  // touch slot 1. The slot counts as taken only once PointerPressed marks it down.
  for (int i = 1; i < Input::MaxPointers; ++i)
    if (!p[i].down) {
      p[i].finger = finger;
      return i;
    }
  return -1;
}

void PointerPressed(int id, Vec2 pos) {
  Pointer& p = S().pointers[id];
  p.down = true;
  p.pos = pos;
  p.owner = nullptr;
  S().last = InputDevice::Pointer;
  auto& ls = S().listeners;
  // Walked by index because a listener may add another from its callback, which would invalidate
  // iterators.
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i]->OnPointerDown(id, pos)) {
      p.owner = ls[i];
      break;
    }
}

void PointerMoved(int id, Vec2 pos) {
  Pointer& p = S().pointers[id];
  // Hovering updates the position but neither reaches the listeners nor changes the last device.
  p.pos = pos;
  if (!p.down) return;
  S().last = InputDevice::Pointer;
  if (p.owner) {
    p.owner->OnPointerMove(id, pos);
    return;
  }
  auto& ls = S().listeners;
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i]->OnPointerMove(id, pos)) break;
}

void PointerReleased(int id, Vec2 pos) {
  Pointer& p = S().pointers[id];
  // A release that comes after focus loss has already let the pointer go is ignored here.
  if (!p.down) return;
  p.down = false;
  p.pos = pos;
  PointerListener* owner = p.owner;
  // Cleared before the callback, so a listener that asks about the pointer already sees it up.
  p.owner = nullptr;
  if (owner) {
    owner->OnPointerUp(id, pos);
    return;
  }
  auto& ls = S().listeners;
  for (size_t i = 0; i < ls.size(); ++i)
    if (ls[i]->OnPointerUp(id, pos)) break;
}

// Goes through PointerReleased so that listeners get OnPointerUp, at the last known position.
void ReleaseAllPointers() {
  for (int i = 0; i < Input::MaxPointers; ++i) PointerReleased(i, S().pointers[i].pos);
}

// SDL gives finger positions as fractions of the window: 0.25 across a width of 800 becomes 200.
Vec2 FingerPixel(float x, float y) {
  return Vec2(x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height()));
}

// --- gamepads ---------------------------------------------------------------------------------

void OpenPad(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning("Gamepad {0} could not be opened: {1}", deviceIndex, SDL_GetError());
    return;
  }
  // The added event carries a device index, but later events name the pad by its instance id, so
  // that id is what gets stored.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (Pad& p : S().pads)
    if (p.controller && p.id == id) {
      SDL_GameControllerClose(c); // already open: SDL reports a pad again after a reconnect
      return;
    }
  for (Pad& p : S().pads)
    if (!p.controller) {
      p = {id, c};
      Log::Info("Gamepad connected: {0}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
      return;
    }
  SDL_GameControllerClose(c);
}

void ClosePad(SDL_JoystickID id) {
  for (Pad& p : S().pads)
    if (p.controller && p.id == id) {
      SDL_GameControllerClose(p.controller);
      p = {};
      Log::Info("Gamepad disconnected.");
    }
  // The stick and buttons are shared, so they are cleared only if this pad fed them last;
  // otherwise a held direction would stay on after unplugging.
  if (S().stickPad == id) {
    S().stick = Vec2(0);
    S().buttons = {};
  }
}

void StickAxis(const SDL_ControllerAxisEvent& e) {
  State& s = S();
  // The axis runs from -32768 to 32767, so the lowest value would come out just below -1.
  float v = std::max(-1.0f, static_cast<float>(e.value) * AxisScale);
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
    s.stick.x = v;
  else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
    s.stick.y = -v; // SDL's y grows downwards
  else
    return;
  s.stickPad = e.which;
  // A stick resting at 0.1 with a dead zone of 0.2 doesn't take over as the last device.
  if (glm::length(s.stick) > s.deadZone) s.last = InputDevice::Gamepad;
}

void PadButton(const SDL_ControllerButtonEvent& e, bool down) {
  if (e.button >= SDL_CONTROLLER_BUTTON_MAX) return;
  S().buttons[e.button] = down;
  S().stickPad = e.which;
  if (down) S().last = InputDevice::Gamepad;
}

void Key(const SDL_KeyboardEvent& e, bool down) {
  if (e.keysym.scancode >= SDL_NUM_SCANCODES) return;
  S().keys[e.keysym.scancode] = down;
  // Other keys are recorded as held but don't change the last device.
  if (down && Input::IsDirectionKey(e.keysym.scancode)) S().last = InputDevice::Keyboard;
}

void WindowEvent(const SDL_WindowEvent& e) {
  // Releases that happen while another window has focus never reach us: let go of everything.
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    S().keys = {};
    S().stick = Vec2(0);
    S().buttons = {};
    ReleaseAllPointers();
  }
}
} // namespace

// By now the derived part is gone, so removal only compares the pointer and calls nothing on it.
PointerListener::~PointerListener() { Input::RemovePointerListener(this); }

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
  case SDL_KEYDOWN:
    Key(e.key, true);
    break;
  case SDL_KEYUP:
    Key(e.key, false);
    break;
  case SDL_MOUSEBUTTONDOWN:
    // SDL can also report a touch as mouse events; skipping those keeps one touch from pressing
    // both pointer 0 and a finger slot.
    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
      PointerPressed(MousePointer, Vec2(e.button.x, e.button.y));
    break;
  case SDL_MOUSEMOTION:
    if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMoved(MousePointer, Vec2(e.motion.x, e.motion.y));
    break;
  case SDL_MOUSEBUTTONUP:
    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
      PointerReleased(MousePointer, Vec2(e.button.x, e.button.y));
    break;
  case SDL_FINGERDOWN:
    // The reverse case: touches that SDL makes from the mouse are dropped, since the mouse events
    // already cover them.
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
    if (int slot = FingerSlot(e.tfinger.fingerId, true); slot > 0)
      PointerPressed(slot, FingerPixel(e.tfinger.x, e.tfinger.y));
    break;
  case SDL_FINGERMOTION:
    if (int slot = FingerSlot(e.tfinger.fingerId, false); slot > 0 && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
      PointerMoved(slot, FingerPixel(e.tfinger.x, e.tfinger.y));
    break;
  case SDL_FINGERUP:
    if (int slot = FingerSlot(e.tfinger.fingerId, false); slot > 0 && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
      PointerReleased(slot, FingerPixel(e.tfinger.x, e.tfinger.y));
    break;
  case SDL_CONTROLLERDEVICEADDED:
    OpenPad(e.cdevice.which);
    break;
  case SDL_CONTROLLERDEVICEREMOVED:
    ClosePad(e.cdevice.which);
    break;
  case SDL_CONTROLLERAXISMOTION:
    StickAxis(e.caxis);
    break;
  case SDL_CONTROLLERBUTTONDOWN:
    PadButton(e.cbutton, true);
    break;
  case SDL_CONTROLLERBUTTONUP:
    PadButton(e.cbutton, false);
    break;
  case SDL_WINDOWEVENT:
    WindowEvent(e.window);
    break;
  default:
    break;
  }
}

// Captured pointers are dropped without an OnPointerUp, unlike on focus loss. Opened pads stay
// open.
void Input::Reset() {
  State& s = S();
  s.keys = {};
  s.stick = Vec2(0);
  s.stickPad = -1;
  s.buttons = {};
  s.pointers = {};
  s.deadZone = DefaultDeadZone;
  s.last = InputDevice::None;
}

bool Input::KeyHeld(SDL_Scancode key) { return key >= 0 && key < SDL_NUM_SCANCODES && S().keys[key]; }

Vec2 Input::KeyDirection() {
  // Two keys for one direction count once, so D with Right gives 1, and opposite keys cancel.
  auto held = [](SDL_Scancode a, SDL_Scancode b) { return KeyHeld(a) || KeyHeld(b) ? 1.0f : 0.0f; };
  Vec2 d(held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
         held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
  float len = glm::length(d);
  // Keeps diagonals from being faster: W with D gives (1, 1), which becomes about (0.71, 0.71).
  return len > 0 ? d / len : Vec2(0);
}

Vec2 Input::GamepadDirection() {
  const State& s = S();
  Vec2 stick = ApplyDeadZone(s.stick, s.deadZone);
  // The d-pad is read only while the stick rests inside its dead zone.
  if (stick != Vec2(0)) return stick;
  auto b = [&](SDL_GameControllerButton button) { return s.buttons[button] ? 1.0f : 0.0f; };
  Vec2 pad(b(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - b(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
           b(SDL_CONTROLLER_BUTTON_DPAD_UP) - b(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  return pad == Vec2(0) ? pad : glm::normalize(pad);
}

Vec2 Input::MoveDirection() {
  Vec2 keys = KeyDirection();
  // Keys that cancel out, such as A with D, also give zero and let the gamepad through.
  return keys != Vec2(0) ? keys : GamepadDirection();
}

float Input::DeadZone() { return S().deadZone; }
// The upper limit keeps the divisor in ApplyDeadZone at 0.05 or more.
void Input::SetDeadZone(float deadZone) { S().deadZone = std::clamp(deadZone, 0.0f, 0.95f); }

Vec2 Input::ApplyDeadZone(Vec2 raw, float deadZone) {
  deadZone = std::clamp(deadZone, 0.0f, 0.95f);
  float len = glm::length(raw);
  // The second test guards the division by len when the dead zone is 0.
  if (len <= deadZone || len < 1e-6f) return Vec2(0);
  // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. A corner such as (1, 1) is
  // longer than 1 and is capped.
  float scaled = std::min((len - deadZone) / (1.0f - deadZone), 1.0f);
  return raw / len * scaled;
}

int Input::GamepadCount() {
  return static_cast<int>(std::count_if(S().pads.begin(), S().pads.end(), [](const Pad& p) { return p.controller; }));
}

int Input::Rumble(float strength, int milliseconds) {
  // Clamped before the cast, since a value outside the 16-bit range would not convert properly;
  // 0.5 gives 32767.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  int rumbled = 0;
  for (const Pad& p : S().pads)
    if (p.controller && SDL_GameControllerRumble(p.controller, level, level, static_cast<Uint32>(milliseconds)) == 0)
      ++rumbled;
  return rumbled;
}

InputDevice Input::LastDevice() { return S().last; }

bool Input::PointerDown(int id) { return id >= 0 && id < MaxPointers && S().pointers[id].down; }
Vec2 Input::PointerPosition(int id) { return id >= 0 && id < MaxPointers ? S().pointers[id].pos : Vec2(0); }

void Input::AddPointerListener(PointerListener* listener) {
  auto& ls = S().listeners;
  // A listener added twice would be asked twice about the same event.
  if (listener && std::find(ls.begin(), ls.end(), listener) == ls.end()) ls.push_back(listener);
}

void Input::RemovePointerListener(PointerListener* listener) {
  std::erase(S().listeners, listener);
  // A pointer still held loses its owner, so its later moves and release are offered to the
  // remaining listeners.
  for (Pointer& p : S().pointers)
    if (p.owner == listener) p.owner = nullptr;
}

// These are the eight keys KeyDirection reads; keep the two in step, or a steering key won't count
// as keyboard use.
bool Input::IsDirectionKey(SDL_Scancode k) {
  switch (k) {
  case SDL_SCANCODE_W:
  case SDL_SCANCODE_A:
  case SDL_SCANCODE_S:
  case SDL_SCANCODE_D:
  case SDL_SCANCODE_UP:
  case SDL_SCANCODE_DOWN:
  case SDL_SCANCODE_LEFT:
  case SDL_SCANCODE_RIGHT:
    return true;
  default:
    return false;
  }
}

} // namespace engine
