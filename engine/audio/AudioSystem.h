#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MusicStream.h"
#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// The three mixer channels, each with its own volume and mute.
enum class AudioChannel { Ui = 0, Sfx = 1, Music = 2 };

/// The game's sound: clips loaded once by name, played on a fixed pool of sources with volume,
/// pitch and a position heard from the listener (the camera); one streamed music track; a volume
/// and a mute per channel, applied to what is already playing at once.
///
/// Without a device everything still works and is counted, only silently; the system looks for
/// the device again every few seconds and uploads the clips when it comes (back).
class AudioSystem {
public:
  static constexpr int kVoices = 32;

  AudioSystem();
  ~AudioSystem();
  static AudioSystem& Main();

  /// Opens the output. False (one warning) when there is none; the game goes on silently.
  bool Open(const AudioOutput& output);
  /// Closes the device; clips stay loaded.
  void Close();
  bool HasDevice() const { return _device.IsOpen(); }
  const AudioDevice& Device() const { return _device; }

  /// Loads every .wav and .ogg file of `folder` under its file stem; an OGG wins over a WAV of
  /// the same name. A damaged file gets one warning naming it and its sound stays silent.
  int LoadFolder(const std::filesystem::path& folder);
  /// Loads one clip under `name` (replacing one of that name). False, with one warning, on failure.
  bool LoadClip(const std::string& name, const std::filesystem::path& file);
  /// Index of a loaded clip, or -1.
  int ClipIndex(const std::string& name) const;
  const AudioClip* Clip(int index) const;
  /// Forgets every clip (tests).
  void ClearClips();

  /// Plays a clip. `position`: where the sound is in the world; null plays it at the listener.
  /// Pitch 1 is the recorded pitch. Returns the voice used, or -1 (unknown clip, no device).
  int Play(int clip, AudioChannel channel, float volume, float pitch, const Vec3* position = nullptr);
  /// The same by name; an unknown name is warned about once and stays silent.
  int Play(const std::string& name, AudioChannel channel, float volume, float pitch, const Vec3* position = nullptr);
  /// Sounds asked for since start-up, heard or not.
  uint64_t PlaysRequested() const { return _plays; }
  int VoicesPlaying() const;
  /// The gain a voice's source has now (volume x channel), for tests.
  float VoiceGain(int voice) const;

  void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);

  void SetMuted(AudioChannel channel, bool muted);
  bool Muted(AudioChannel channel) const { return _channels[Index(channel)].muted; }
  void SetVolume(AudioChannel channel, float volume);
  float Volume(AudioChannel channel) const { return _channels[Index(channel)].volume; }
  /// What the channel multiplies into its sounds: 0 when muted, else its volume.
  float Gain(AudioChannel channel) const;

  /// Streams `file` as the music, fading in. False (one warning) when it cannot be read.
  bool PlayMusic(const std::filesystem::path& file, float fadeSeconds);
  void StopMusic(float fadeSeconds);
  const MusicStream& Music() const { return *_music; }

  /// Once per frame with real seconds: music refill and fades, device loss and return.
  void Update(float realDt);

  /// Seconds before the first look for a lost or missing device; each failed look doubles the
  /// wait, up to kDeviceRetryMaxSeconds (every look costs the system's sound stack a probe).
  static constexpr float kDeviceRetrySeconds = 3;
  static constexpr float kDeviceRetryMaxSeconds = 60;

private:
  struct Channel {
    float volume = 1;
    bool muted = false;
  };
  struct Voice {
    unsigned source = 0;
    int clip = -1;
    AudioChannel channel = AudioChannel::Sfx;
    float volume = 0;
    uint64_t started = 0;
  };

  static size_t Index(AudioChannel c) { return static_cast<size_t>(c); }
  void AttachDevice();
  void DetachDevice();
  void Upload(AudioClip& clip);
  int FreeVoice() const;
  void ApplyChannelGain(AudioChannel channel);
  void WatchDevice(float realDt);

  AudioDevice _device;
  AudioOutput _output;
  bool _wanted = false;
  bool _warnedMissing = false;
  float _retryIn = 0;
  float _retryWait = kDeviceRetrySeconds;

  std::vector<std::unique_ptr<AudioClip>> _clips;
  std::unordered_map<std::string, int> _byName;
  std::unordered_set<std::string> _warnedNames;
  std::array<Voice, kVoices> _voices{};
  std::array<Channel, 3> _channels{};
  std::unique_ptr<MusicStream> _music;
  uint64_t _plays = 0;
  Vec3 _listener{0};
  Vec3 _forward{0, 0, -1};
  Vec3 _up{0, 1, 0};
};

} // namespace engine
