#include "framework/audio/Haptics.h"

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
