#pragma once
#include "framework/Namespace.h"

#include <cstdint>
#include <functional>

namespace framework {

/// Kinds of haptic pulse, from a faint tick to a heavy knock.
enum class HapticType {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6
};

/// The vibration switch and the pulses played through it. A platform hook (the app sets it)
/// makes the device vibrate; without one, pulses are only counted.
class Haptics {
public:
  using Player = std::function<void(HapticType)>;

  static Haptics& Main();

  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool Enabled() const { return _enabled; }
  /// Plays one pulse when haptics are on; does nothing when they are off.
  void Play(HapticType type);
  void SetPlayer(Player player) { _player = std::move(player); }

  /// Pulses played since start-up (or the last Reset).
  int PulsesPlayed() const { return _pulses; }
  HapticType LastPulse() const { return _last; }
  void Reset() { *this = Haptics(); }

private:
  bool _enabled = true;
  int _pulses = 0;
  HapticType _last = HapticType::Selection;
  Player _player;
};

} // namespace framework
