/*
 * Lets tests check sound by measurement: the audio system is opened on a wave file, whose samples
 * are read back and reduced to a loudness or a dominant frequency. WriteTone supplies sine input
 * of known pitch.
 */
#include "support/TestAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace TestAudio {

std::filesystem::path WaveFile() {
  // The process id keeps test processes running side by side from writing to the same file.
  return std::filesystem::temp_directory_path() / ("scrapdays-test-mix-" + std::to_string(getpid()) + ".wav");
}

bool OpenWave() {
  engine::AudioOutput out;
  out.mode = engine::AudioOutputMode::Wave;
  out.waveFile = WaveFile().string();
  return engine::AudioSystem::Main().Open(out);
}

void WriteTone(const std::filesystem::path& file, float frequency, float seconds, int sampleRate) {
  const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(sampleRate));
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 bytes of header remain, plus 2 per mono
  // 16-bit frame, so 22050 frames give 44136.
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(
        20000 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / static_cast<double>(sampleRate)))));
}

Mix ReadMix(const std::filesystem::path& file) {
  Mix mix;
  engine::AudioClip clip;
  std::string error;
  // A file that cannot be decoded yields a mix without samples.
  if (!engine::DecodeAudioFile(file, clip, error)) return mix;
  mix.sampleRate = clip.sampleRate;
  // Steps a whole frame at a time and so keeps the first channel only.
  for (size_t i = 0; i < clip.samples.size(); i += static_cast<size_t>(clip.channels))
    mix.left.push_back(static_cast<float>(clip.samples[i]) / 32768.0f);
  return mix;
}

// Covers from up to but not including to, which must not exceed the sample count; an empty range
// gives 0.
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

double LoudFrequency(const Mix& mix, double threshold) {
  // Sign changes with hysteresis (the output's dither flips the sign around silence); the
  // frequency is half the crossings over the time from the first to the last.
  const float hysteresis = static_cast<float>(threshold);
  int side = 0;
  size_t first = 0, last = 0, crossings = 0;
  for (size_t i = 0; i < mix.left.size(); ++i) {
    const int now = mix.left[i] > hysteresis ? 1 : mix.left[i] < -hysteresis ? -1 : 0;
    if (now == 0) continue;
    if (side != 0 && now != side) {
      if (crossings++ == 0) first = i;
      last = i;
    }
    side = now;
  }
  if (crossings < 2 || last <= first) return 0;
  // Crossings enclose one fewer half cycles than their number: 201 crossings spread over 48000
  // samples at 48000 Hz make 200 / 2 = 100 Hz.
  return static_cast<double>(crossings - 1) / 2.0 * mix.sampleRate / static_cast<double>(last - first);
}

} // namespace TestAudio
