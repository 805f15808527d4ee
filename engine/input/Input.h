#pragma once
#include "engine/core/Math.h"

#include <SDL2/SDL.h>

namespace engine {

class PointerListener;

/// The device the player touched last.
enum class InputDevice { None, Keyboard, Gamepad, Pointer };

/// Keyboard, gamepad and pointer state, fed with SDL events by the app (tests feed synthetic
/// ones). State is read anywhere through the static accessors.
class Input {
public:
  static constexpr int MousePointer = 0;
  static constexpr int MaxPointers = 11; // the mouse and ten fingers
  static constexpr float DefaultDeadZone = 0.2f;

  /// Reads one event. Pointer events are passed on to the pointer listeners.
  static void HandleEvent(const SDL_Event& e);
  /// Forgets every held key, pointer, stick value and listener capture (not the listeners).
  static void Reset();

  static bool KeyHeld(SDL_Scancode key);
  /// WASD and arrow keys as a direction: x right, y up; length 0 or 1.
  static Vec2 KeyDirection();
  /// WASD and the arrows: the keys that steer rather than command.
  static bool IsDirectionKey(SDL_Scancode key);
  /// The gamepad's left stick (y up) after the dead zone, or its d-pad; length at most 1.
  static Vec2 GamepadDirection();
  /// Keys when any direction key is held, else the gamepad.
  static Vec2 MoveDirection();

  /// Radial dead zone of the stick, 0..0.95 of full deflection.
  static float DeadZone();
  static void SetDeadZone(float deadZone);
  /// A raw stick value (-1..1 each axis) through a radial dead zone, rescaled so that the edge
  /// of the dead zone is 0 and full deflection is 1.
  static Vec2 ApplyDeadZone(Vec2 raw, float deadZone);

  /// Pads currently opened.
  static int GamepadCount();
  /// Rumbles every open pad that can (strength 0..1 on both motors) for `milliseconds`.
  /// Returns how many pads took it.
  static int Rumble(float strength, int milliseconds);
  static InputDevice LastDevice();
  /// True when the pointer was used after the keys or pad: the touch overlay shows then.
  static bool PointerMode() { return LastDevice() == InputDevice::Pointer || LastDevice() == InputDevice::None; }

  static bool PointerDown(int id);
  /// Last known position of a pointer in window pixels.
  static Vec2 PointerPosition(int id);

  /// Listeners are asked in the order they were added; one that takes a press keeps the pointer.
  static void AddPointerListener(PointerListener* listener);
  static void RemovePointerListener(PointerListener* listener);
};

} // namespace engine
