#include "app/bot/BotHands.h"

#include "app/UiTap.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "framework/input/InputSource.h"

#include <SDL2/SDL.h>

namespace app {

namespace {
constexpr float Pushed = 0.3f; // a stick pushed less than this is let go
constexpr std::array<SDL_Scancode, 4> Wasd{SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D};

UiCanvas* CanvasOf(OnScreenJoystick& stick) {
  UiRect* rect = stick.Rect();
  return rect ? rect->Canvas() : nullptr;
}

void SendKey(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  Input::HandleEvent(e);
}
} // namespace

BotHands::~BotHands() { LetGo(); }

void BotHands::Steer(Vec3 ground) {
  FindDevices();
  const Vec2 stick = StickFor(ground);
  if (_joystick)
    Finger(stick);
  else
    Keys(stick);
}

bool BotHands::Tap(UiButton& button) {
  if (!button.IsInteractable()) return false;
  return UiTap::Tap(button);
}

void BotHands::LetGo() {
  LiftFinger();
  Keys(Vec2(0));
}

// The input manager turns the stick by the camera: ground = A * stick. The bot inverts that
// map, taking A from the manager itself so that whatever turn it applies is undone exactly.
Vec2 BotHands::StickFor(Vec3 ground) const {
  const Vec2 g(ground.x, ground.z);
  if (glm::dot(g, g) < 1e-8f) return Vec2(0);
  const InputSource* input = _input.Get();
  if (!input) return glm::normalize(g);
  const Vec2 a = input->ApplyCameraRotation(Vec2(1, 0));
  const Vec2 b = input->ApplyCameraRotation(Vec2(0, 1));
  const float det = a.x * b.y - b.x * a.y;
  if (std::abs(det) < 1e-6f) return glm::normalize(g);
  const Vec2 stick((b.y * g.x - b.x * g.y) / det, (a.x * g.y - a.y * g.x) / det);
  return glm::normalize(stick);
}

void BotHands::FindDevices() {
  // The input manager may create its joystick after the bot first looks: look again now and then.
  if (_joystick || (_lookups++ % 60 != 0)) return;
  Scene& scene = World::Current()->GetScene();
  _joystick = scene.FindFirst<OnScreenJoystick>(false);
  _input = scene.FindFirst<InputSource>(false);
}

void BotHands::Finger(Vec2 stick) {
  OnScreenJoystick* joystick = _joystick.Get();
  UiCanvas* canvas = joystick ? CanvasOf(*joystick) : nullptr;
  if (!canvas || glm::length(stick) < Pushed || !joystick->Object().IsActiveInTree()) {
    LiftFinger();
    return;
  }
  if (!_fingerDown && !PressStick(*joystick, *canvas)) return;
  canvas->PointerMove(StickPointer, UiTap::Pixel(*canvas, _fingerBase + stick * joystick->Radius));
}

// Presses only where the finger lands on the stick itself, so that a button lying over it is
// never pressed by accident; a stick covered everywhere is tried again on a later frame.
bool BotHands::PressStick(OnScreenJoystick& joystick, UiCanvas& canvas) {
  canvas.Layout();
  const UiBox area = joystick.Rect()->Rect();
  for (Vec2 at : {area.At(joystick.RestPosition), area.Center()}) {
    if (!UiTap::LandsOn(joystick, at)) continue;
    canvas.PointerDown(StickPointer, UiTap::Pixel(canvas, at));
    _fingerDown = true;
    if (!joystick.IsHeld()) {
      LiftFinger();
      break;
    }
    _fingerBase = joystick.BasePosition();
    return true;
  }
  if (_failedPresses++ == 0) Log::Warning("Bot: the joystick cannot be pressed; something covers it.");
  return false;
}

void BotHands::LiftFinger() {
  if (!_fingerDown) return;
  _fingerDown = false;
  OnScreenJoystick* joystick = _joystick.Get();
  if (UiCanvas* canvas = joystick ? CanvasOf(*joystick) : nullptr)
    canvas->PointerUp(StickPointer, UiTap::Pixel(*canvas, _fingerBase));
}

// Without a joystick the keys steer: the stick rounded to one of eight directions.
void BotHands::Keys(Vec2 stick) {
  const bool pushed = glm::length(stick) >= Pushed;
  const float threshold = 0.38f; // sin(22.5 degrees): the eight sectors
  const std::array<bool, 4> want{pushed && stick.y > threshold, pushed && stick.x < -threshold,
                                 pushed && stick.y < -threshold, pushed && stick.x > threshold};
  for (size_t i = 0; i < Wasd.size(); ++i)
    if (want[i] != _keys[i]) {
      SendKey(Wasd[i], want[i]);
      _keys[i] = want[i];
    }
}

} // namespace app
