/*
 * Opens an OpenAL device with its context, and steers the library to null or wave output through
 * environment variables and a generated configuration file. Open drops any earlier device, settles
 * the configuration, then creates the device and the context; Close undoes this in reverse. The
 * chosen output is kept in a static shared by the whole process, so the first choice binds every
 * later AudioDevice.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace engine {
namespace {
std::optional<AudioOutput>& Configured() {
  static std::optional<AudioOutput> configured;
  return configured;
}

// The file name counts only for wave output; in the other modes a differing one is ignored.
bool SameOutput(const AudioOutput& a, const AudioOutput& b) {
  if (a.mode != b.mode) return false;
  return a.mode != AudioOutputMode::Wave || a.waveFile == b.waveFile;
}

// The configuration file lives in a folder of its own under the system's temporary folder.
std::filesystem::path WriteConfig(const AudioOutput& output) {
  std::error_code ec;
  // The process id in the folder name keeps games running side by side from overwriting each
  // other's configuration.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) / ("scrapdays-audio-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir, ec);
  std::filesystem::path file = dir / "alsoft.conf";
  std::ofstream out(file, std::ios::trunc);
  out << "[general]\n";
  out << "drivers = " << (output.mode == AudioOutputMode::Wave ? "wave" : "null") << "\n";
  out << "channels = stereo\n";
  out << "sample-type = int16\n";
  out << "frequency = 44100\n";
  out << "[wave]\n";
  out << "file = " << (output.mode == AudioOutputMode::Wave ? output.waveFile : std::string()) << "\n";
  return file;
}
} // namespace

bool AudioDevice::ConfigureLibrary(const AudioOutput& output) {
  // Asking again for the same output succeeds, which lets a lost device be reopened through Open.
  if (Configured()) return SameOutput(*Configured(), output);
  Configured() = output;
  if (output.mode == AudioOutputMode::Device) return true;
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("ALSOFT_CONF")) {
    Log::Info("Audio output left to ALSOFT_DRIVERS / ALSOFT_CONF from the environment.");
    return true;
  }
  const std::filesystem::path conf = WriteConfig(output);
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", output.mode == AudioOutputMode::Wave ? "wave" : "null", 1);
  return true;
}

bool AudioDevice::Open(const AudioOutput& output, std::string& error) {
  Close();
  if (!ConfigureLibrary(output)) {
    error = "the audio library was already set up for another output in this process";
    return false;
  }
  _device = alcOpenDevice(nullptr);
  if (!_device) {
    error = "no audio device could be opened";
    return false;
  }
  _context = alcCreateContext(_device, nullptr);
  if (!_context || !alcMakeContextCurrent(_context)) {
    error = "the audio device gave no context";
    Close();
    return false;
  }
  const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
  _name = name ? name : "";
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return true;
}

// The context must stop being current before it is destroyed, and must be gone before its device
// closes. The null checks allow repeated calls and a device that never got a context.
void AudioDevice::Close() {
  if (_context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    _context = nullptr;
  }
  if (_device) {
    alcCloseDevice(_device);
    _device = nullptr;
  }
  _name.clear();
}

bool AudioDevice::Connected() const {
  if (!_device) return false;
  // Without this extension a loss cannot be noticed, so an open device counts as connected.
  if (!alcIsExtensionPresent(_device, "ALC_EXT_disconnect")) return true;
  ALCint connected = 1;
  alcGetIntegerv(_device, ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

} // namespace engine
