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

/// The vibration switch and the pulses played through it. By default a pulse rumbles every
/// connected gamepad that can; a platform hook (a phone's vibrator) can replace that.
class Haptics {
public:
  using Player = std::function<void(HapticType)>;

  static Haptics& Main();

  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool Enabled() const { return _enabled; }
  /// Plays one pulse when haptics are on; does nothing when they are off.
  void Play(HapticType type);
  /// Replaces the gamepad rumble; a null player restores it.
  void SetPlayer(Player player) { _player = std::move(player); }
  /// Rumble strength (0..1) and length in milliseconds of one pulse of a kind.
  static float Strength(HapticType type);
  static int Milliseconds(HapticType type);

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
