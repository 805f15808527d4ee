#pragma once
#include "app/RunWiring.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiCanvas.h"
#include "support/TestWorld.h"

#include <memory>

namespace app {

/// The sandbox as the app runs it: wired (UI in the renderer and the pointer path, keys through
/// the joystick), loaded and stepped through the app's own frame for a few frames.
class SandboxFixture : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Input::Reset();
    Screen::Reset();
    wiring = std::make_unique<RunWiring>();
    BeforeLoad();
    ASSERT_TRUE(Templates::LoadScene("sandbox"));
    Frames(3);
    player = GetScene().FindByTag("Player");
    camera = Camera::Main();
    canvas = GetScene().FindFirst<UiCanvas>();
    joystick = GetScene().FindFirst<OnScreenJoystick>(false);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(joystick, nullptr);
  }
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
    wiring.reset();
  }

  /// Runs before the scene is loaded (save files to start from).
  virtual void BeforeLoad() {}

  /// Frames of 1/60 s through the app's frame (keys reach the joystick first).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wiring->Step(*world, 1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  Vec3 PlayerPosition() const { return player->GetTransform().Position(); }

  static void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    Input::HandleEvent(e);
  }
  static void Mouse(Uint32 type, Vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(pixel.x);
      e.motion.y = static_cast<int>(pixel.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(pixel.x);
      e.button.y = static_cast<int>(pixel.y);
    }
    Input::HandleEvent(e);
  }
  /// A canvas point as the window pixel a mouse would report.
  Vec2 Pixel(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

  std::unique_ptr<RunWiring> wiring;
  SceneObject* player = nullptr;
  Camera* camera = nullptr;
  UiCanvas* canvas = nullptr;
  OnScreenJoystick* joystick = nullptr;
};

} // namespace app
