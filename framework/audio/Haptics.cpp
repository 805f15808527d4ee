/*
 * Turns a kind of pulse into a call to the custom player or, without one, into gamepad rumble of a
 * matching strength and length. While haptics are off, a pulse is dropped before it is counted.
 */
#include "framework/audio/Haptics.h"

#include "engine/input/Input.h"
#include "framework/Namespace.h"

namespace framework {

Haptics& Haptics::Main() {
  static Haptics haptics;
  return haptics;
}

float Haptics::Strength(HapticType type) {
  switch (type) {
  case HapticType::Selection:
  case HapticType::LightImpact:
    return 0.25f;
  case HapticType::Success:
  case HapticType::MediumImpact:
    return 0.5f;
  case HapticType::Warning:
  case HapticType::Failure:
  case HapticType::HeavyImpact:
    return 0.85f;
  }
  // Reached only by a value outside the enumerators, such as a cast integer, which gets the middle
  // strength.
  return 0.5f;
}

int Haptics::Milliseconds(HapticType type) {
  // Strength and length are graded separately: Warning is as strong as HeavyImpact at 0.85 but
  // lasts 90 ms instead of 180.
  return type == HapticType::HeavyImpact || type == HapticType::Failure ? 180 : type == HapticType::Selection ? 40 : 90;
}

void Haptics::Play(HapticType type) {
  if (!_enabled) return;
  // Counted before delivery, so a custom player that reads the counter finds its own pulse
  // included.
  ++_pulses;
  _last = type;
  if (_player)
    _player(type);
  else
    Input::Rumble(Strength(type), Milliseconds(type));
}

} // namespace framework
