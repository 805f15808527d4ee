/*
 * Forwards the game's sound calls to the engine's AudioSystem, split over the music, effects and
 * UI channels. Audio has no fields of its own: mutes and volumes are written to the mixer and read
 * back from it. Muting and volume are separate settings, so unmuting does not set a volume.
 */
#include "framework/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "framework/Namespace.h"

#include <algorithm>

namespace framework {

namespace {
engine::AudioSystem& Mixer() { return engine::AudioSystem::Main(); }
constexpr engine::AudioChannel Music = engine::AudioChannel::Music;
constexpr engine::AudioChannel Sfx = engine::AudioChannel::Sfx;
constexpr engine::AudioChannel Ui = engine::AudioChannel::Ui;
} // namespace

// The local static is built on the first call, and C++ guarantees a single construction even when
// threads race to it.
Audio& Audio::Main() {
  static Audio audio;
  return audio;
}

void Audio::MuteMusic() { Mixer().SetMuted(Music, true); }
void Audio::UnmuteMusic() { Mixer().SetMuted(Music, false); }
void Audio::SetMusicVolume(float volume) { Mixer().SetVolume(Music, volume); }
bool Audio::MusicMuted() const { return Mixer().Muted(Music); }
float Audio::MusicVolume() const { return Mixer().Volume(Music); }

void Audio::MuteSfx() { Mixer().SetMuted(Sfx, true); }
void Audio::UnmuteSfx() { Mixer().SetMuted(Sfx, false); }
void Audio::SetSfxVolume(float volume) { Mixer().SetVolume(Sfx, volume); }
bool Audio::SfxMuted() const { return Mixer().Muted(Sfx); }
float Audio::SfxVolume() const { return Mixer().Volume(Sfx); }

void Audio::MuteAllControllers() { Mixer().SetMuted(Ui, true); }
void Audio::UnmuteAllControllers() { Mixer().SetMuted(Ui, false); }
bool Audio::ControllersMuted() const { return Mixer().Muted(Ui); }

void Audio::PlaySfx(const std::string& sound, const Vec3& position, float volume, float pitch) {
  // The position is what sets this apart from PlayUi(), which passes null for it and a fixed pitch
  // of 1.
  Mixer().Play(sound, Sfx, volume, pitch, &position);
}

void Audio::PlayUi(const std::string& sound, float volume) { Mixer().Play(sound, Ui, volume, 1, nullptr); }

void Audio::PlayMusic(const std::string& track, float fadeSeconds) {
  const std::filesystem::path folder = Assets::Root() / "audio";
  // The name is checked before it becomes part of a path; a rejected one returns here and leaves
  // the current music playing.
  if (!Assets::IsValidId(track)) return;
  std::filesystem::path file = folder / (track + ".ogg");
  // For a track "theme", theme.ogg is taken when it exists, even beside a theme.wav; otherwise the
  // path becomes theme.wav.
  if (!std::filesystem::exists(file)) file = folder / (track + ".wav");
  Mixer().PlayMusic(file, fadeSeconds);
}

void Audio::StopMusic(float fadeSeconds) { Mixer().StopMusic(fadeSeconds); }

// Restores the switches and volumes of the three channels but stops nothing, so a track that was
// muted becomes audible again.
void Audio::Reset() {
  for (auto c : {Music, Sfx, Ui}) {
    Mixer().SetMuted(c, false);
    Mixer().SetVolume(c, 1);
  }
}

} // namespace framework
