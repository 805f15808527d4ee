#include "framework/audio/Haptics.h"

namespace framework {

Haptics& Haptics::Main() {
  static Haptics haptics;
  return haptics;
}

void Haptics::Play(HapticType type) {
  if (!_enabled) return;
  ++_pulses;
  _last = type;
  if (_player) _player(type);
}

} // namespace framework
