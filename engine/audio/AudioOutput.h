#pragma once
#include <string>

namespace engine {

/// Where the mixed sound goes.
enum class AudioOutputMode {
  /// The system's sound device (falls back to silence when there is none).
  Device,
  /// The library's null output: everything is mixed and thrown away (headless runs, tests).
  Null,
  /// The library's wave-file writer: the mix is written to `waveFile` (tests that listen).
  Wave,
};

struct AudioOutput {
  AudioOutputMode mode = AudioOutputMode::Device;
  /// The WAV file the wave writer fills (Wave only). Overwritten without asking.
  std::string waveFile;

  /// Parses "device", "null" or "wave:FILE". False for anything else.
  static bool Parse(const std::string& text, AudioOutput& out);
};

} // namespace engine
