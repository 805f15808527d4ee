#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// Sound for tests, without a sound card: the audio library's wave-file writer, set up once per
/// test process (the library reads its configuration once), writing to one file of that process.
namespace TestAudio {
/// The file the wave writer fills.
std::filesystem::path WaveFile();
/// Opens the main audio system on the wave writer; false when it could not.
bool OpenWave();
/// Writes a mono 16-bit WAV of a sine tone.
void WriteTone(const std::filesystem::path& file, float frequency, float seconds, int sampleRate = 22050);

/// The left channel of a 16-bit WAV as -1..1, and its sample rate; empty when unreadable.
struct Mix {
  std::vector<float> left;
  int sampleRate = 0;
};
Mix ReadMix(const std::filesystem::path& file);
/// Root mean square of samples [from, to).
double Rms(const std::vector<float>& s, size_t from, size_t to);
/// Frequency from the sign changes of the samples beyond +-`threshold`.
double LoudFrequency(const Mix& mix, double threshold);
} // namespace TestAudio
