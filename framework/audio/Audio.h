#pragma once
#include "engine/core/Math.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

/// The sound manager: one music channel, one sound-effects channel and the UI controllers'
/// master mute, mixed by the engine's audio system. Switches act on what is playing at once.
class Audio {
public:
  /// The process-wide sound manager.
  static Audio& Main();

  void MuteMusic();
  void UnmuteMusic();
  void SetMusicVolume(float volume);
  bool MusicMuted() const;
  float MusicVolume() const;

  void MuteSfx();
  void UnmuteSfx();
  void SetSfxVolume(float volume);
  bool SfxMuted() const;
  float SfxVolume() const;

  /// Mutes every UI sound controller (button clicks, view transitions).
  void MuteAllControllers();
  void UnmuteAllControllers();
  bool ControllersMuted() const;

  /// A sound effect at a world position (heard from the camera).
  void PlaySfx(const std::string& sound, const Vec3& position, float volume, float pitch);
  /// An interface sound, heard at the listener.
  void PlayUi(const std::string& sound, float volume = 1);
  /// Streams a music file of the sound folder (a name without extension) on a loop, fading in.
  void PlayMusic(const std::string& track, float fadeSeconds);
  void StopMusic(float fadeSeconds);

  /// Back to the start-up state: everything audible at full volume.
  void Reset();
};

} // namespace framework
