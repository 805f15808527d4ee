#include "framework/audio/Audio.h"

#include <algorithm>

namespace framework {

Audio& Audio::Main() {
  static Audio audio;
  return audio;
}

void Audio::SetMusicVolume(float volume) { _musicVolume = std::clamp(volume, 0.0f, 1.0f); }

void Audio::SetSfxVolume(float volume) { _sfxVolume = std::clamp(volume, 0.0f, 1.0f); }

} // namespace framework
