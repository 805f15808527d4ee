#pragma once
#include "engine/audio/AudioOutput.h"

#include <string>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

/// The open output: one OpenAL device and its context, made current.
///
/// The library reads its configuration once per process, at its first use. The null and wave
/// outputs are therefore chosen by writing a small configuration file into a temporary folder
/// and pointing the library at it before the first device opens; a person who has set the
/// library's own variables (ALSOFT_DRIVERS, ALSOFT_CONF) keeps them.
class AudioDevice {
public:
  AudioDevice() = default;
  ~AudioDevice() { Close(); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens the output. False (with `error`) when no device could be opened.
  bool Open(const AudioOutput& output, std::string& error);
  void Close();
  bool IsOpen() const { return _context != nullptr; }
  /// False once an open device has gone away (unplugged, server stopped).
  bool Connected() const;
  /// The name the library gives the open device.
  const std::string& Name() const { return _name; }

  /// Points the library at the wanted output. Has an effect only before its first use; returns
  /// false when the library was already set up for another output.
  static bool ConfigureLibrary(const AudioOutput& output);

private:
  ALCdevice_struct* _device = nullptr;
  ALCcontext_struct* _context = nullptr;
  std::string _name;
};

} // namespace engine
