#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// One decoded sound: 16-bit samples, interleaved when stereo. The samples stay in memory so the
/// clip can be uploaded again when an audio device comes (back) after start-up.
struct AudioClip {
  std::string name;
  std::filesystem::path file;
  std::vector<int16_t> samples;
  int channels = 1;
  int sampleRate = 22050;
  /// The device's copy; 0 while there is no device.
  unsigned buffer = 0;

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float Seconds() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0; }
};

/// Reads a WAV (8- or 16-bit PCM) or OGG file into `out`. On failure returns false with a reason.
bool DecodeAudioFile(const std::filesystem::path& file, AudioClip& out, std::string& error);

/// Where the PCM data of a WAV file lies, for streaming.
struct WavLayout {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  long dataOffset = 0;
  uint32_t dataBytes = 0;
};
/// Parses the header of an open WAV file. False (with a reason) for anything but 8/16-bit PCM.
bool ReadWavLayout(std::FILE* f, WavLayout& out, std::string& error);

} // namespace engine
