#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>

namespace framework {
class InputSource;
} // namespace framework
namespace engine {
class OnScreenJoystick;
class UiButton;
class UiCanvas;
} // namespace engine

namespace app {

/// The bot's only way to act: a finger on the on-screen joystick (pressed and dragged through
/// the canvas like a touch) or, on a map without one, the direction keys; and taps on buttons
/// through the canvas's hit test.
class BotHands {
public:
  /// Touch id of the joystick finger.
  static constexpr int StickPointer = 1;

  ~BotHands();

  /// Pushes the stick so that the character walks along `ground` (world x and z; zero lets go).
  void Steer(Vec3 ground);
  /// Taps the button the way a finger would; false when the tap could not land on it.
  bool Tap(UiButton& button);
  /// Lifts the finger and the keys.
  void LetGo();

  /// The stick direction (screen, y up) that the input manager turns into `ground`.
  Vec2 StickFor(Vec3 ground) const;
  bool UsesJoystick() const { return static_cast<bool>(_joystick); }

private:
  void FindDevices();
  void Finger(Vec2 stick);
  bool PressStick(OnScreenJoystick& joystick, UiCanvas& canvas);
  void LiftFinger();
  void Keys(Vec2 stick);

  Ref<OnScreenJoystick> _joystick;
  Ref<InputSource> _input;
  unsigned _lookups = 0;
  bool _fingerDown = false;
  Vec2 _fingerBase{0};
  int _failedPresses = 0;
  std::array<bool, 4> _keys{};
};

} // namespace app
