#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// The settings screen. For now it holds the switch-apply operations that start-up needs first;
/// they push the stored sound, music and vibration switches into the sound manager and haptics.
class SettingsUi {
public:
  /// On: unmute the UI controllers, unmute the sound effects at volume 1. Off: mute both
  /// (the effects' volume is left as it was).
  static void SetSoundToManagers(bool on);
  /// On: unmute the music at volume 1. Off: mute it.
  static void SetMusicToManagers(bool on);
  /// Switches haptics; when switched on with `play`, one medium pulse confirms it.
  static void SetVibrationToManagers(bool on, bool play);
};

} // namespace game
