#include "app/replay/Recorder.h"

#include "app/replay/JoystickDriver.h"
#include "app/replay/ScriptFormat.h"
#include "app/replay/UiTapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiElement.h"

#include <cmath>
#include <fstream>

namespace app {

namespace {
// Directions are written to a thousandth; smaller changes are noise from the mouse.
constexpr float DirectionStep = 1e-3f;

float Quantise(float v) { return std::round(v / DirectionStep) * DirectionStep + 0.0f; }

int FingerSlot(SDL_FingerID finger) {
  return 1 + static_cast<int>(static_cast<uint64_t>(finger) % (Input::MaxPointers - 1));
}
} // namespace

Recorder::Recorder(std::string file, InputScript header) : _file(std::move(file)), _script(std::move(header)) {
  SDL_AddEventWatch(&Recorder::Watch, this);
}

Recorder::~Recorder() { SDL_DelEventWatch(&Recorder::Watch, this); }

int Recorder::Watch(void* self, SDL_Event* e) {
  static_cast<Recorder*>(self)->OnEvent(*e);
  return 0;
}

void Recorder::OnEvent(const SDL_Event& e) {
  if (_finished) return;
  switch (e.type) {
  case SDL_KEYDOWN:
    if (!e.key.repeat && !Input::IsDirectionKey(e.key.keysym.scancode)) {
      ScriptStep s;
      s.kind = ScriptStepKind::Key;
      s.name = SDL_GetScancodeName(e.key.keysym.scancode);
      if (!s.name.empty()) Add(std::move(s));
    }
    break;
  case SDL_MOUSEBUTTONDOWN:
    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
      OnPress(0, Vec2(e.button.x, e.button.y));
    break;
  case SDL_MOUSEBUTTONUP:
    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
      OnRelease(0, Vec2(e.button.x, e.button.y));
    break;
  case SDL_FINGERDOWN:
    OnPress(FingerSlot(e.tfinger.fingerId), Vec2(e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()));
    break;
  case SDL_FINGERUP:
    OnRelease(FingerSlot(e.tfinger.fingerId), Vec2(e.tfinger.x * Screen::Width(), e.tfinger.y * Screen::Height()));
    break;
  default:
    break;
  }
}

// A press on a button is a tap when it is let go over the same button; a press on the joystick
// is not a tap at all (its direction is recorded every frame).
void Recorder::OnPress(int pointer, Vec2 pixel) {
  World* world = World::Current();
  UiElement* handler = world ? UiTapper::HandlerAt(world->GetScene(), pixel.x, pixel.y) : nullptr;
  _pressed[pointer] = handler && !dynamic_cast<OnScreenJoystick*>(handler) ? handler->Object().Path() : "";
}

void Recorder::OnRelease(int pointer, Vec2 pixel) {
  std::string pressed = std::move(_pressed[pointer]);
  _pressed[pointer].clear();
  World* world = World::Current();
  UiElement* handler = world ? UiTapper::HandlerAt(world->GetScene(), pixel.x, pixel.y) : nullptr;
  if (pressed.empty() || !handler || handler->Object().Path() != pressed) return;
  ScriptStep s;
  s.kind = ScriptStepKind::Tap;
  s.name = std::move(pressed);
  Add(std::move(s));
}

void Recorder::LateStep(float, float) {
  World* world = World::Current();
  if (!world || _finished) return;
  const double frameStart = _frameStart;
  _frameStart = Time::RunTime();
  Vec2 d = JoystickDriver::Read(world->GetScene());
  d = Vec2(Quantise(d.x), Quantise(d.y));
  if (d == _lastDirection) return;
  _lastDirection = d;
  // The frame that just ended already walked with this direction; a replay sets it at the end of
  // the frame before, so that the same frame walks with it.
  ScriptStep s;
  s.kind = ScriptStepKind::Joystick;
  s.direction = d;
  s.at = frameStart;
  _script.steps.push_back(std::move(s));
}

void Recorder::Add(ScriptStep step) {
  step.at = Time::RunTime();
  _script.steps.push_back(std::move(step));
}

bool Recorder::Finish() {
  if (_finished) return true;
  ScriptStep quit;
  quit.kind = ScriptStepKind::Quit;
  Add(std::move(quit));
  _finished = true;
  std::ofstream out(_file, std::ios::binary | std::ios::trunc);
  out << ScriptFormat::Write(_script);
  out.close();
  if (!out) {
    Log::Error("The recording '{0}' could not be written.", _file);
    return false;
  }
  Log::Info("Recorded {0} steps to '{1}'.", _script.steps.size(), _file);
  return true;
}

} // namespace app
