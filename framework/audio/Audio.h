#pragma once
#include "framework/Namespace.h"

namespace framework {

/// The sound manager: one music channel, one sound-effects channel and the UI controllers'
/// master mute. It holds the switches only; the mixer that plays clips reads them.
class Audio {
public:
  /// The process-wide sound manager.
  static Audio& Main();

  void MuteMusic() { _musicMuted = true; }
  void UnmuteMusic() { _musicMuted = false; }
  void SetMusicVolume(float volume);
  bool MusicMuted() const { return _musicMuted; }
  float MusicVolume() const { return _musicVolume; }

  void MuteSfx() { _sfxMuted = true; }
  void UnmuteSfx() { _sfxMuted = false; }
  void SetSfxVolume(float volume);
  bool SfxMuted() const { return _sfxMuted; }
  float SfxVolume() const { return _sfxVolume; }

  /// Mutes every UI sound controller (button clicks, view transitions).
  void MuteAllControllers() { _controllersMuted = true; }
  void UnmuteAllControllers() { _controllersMuted = false; }
  bool ControllersMuted() const { return _controllersMuted; }

  /// Back to the start-up state: everything audible at full volume.
  void Reset() { *this = Audio(); }

private:
  bool _musicMuted = false;
  float _musicVolume = 1;
  bool _sfxMuted = false;
  float _sfxVolume = 1;
  bool _controllersMuted = false;
};

} // namespace framework
