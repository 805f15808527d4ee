/*
 * Turns an output setting given as text into a mode and a wave file name, leaving `out` untouched
 * when the text is not recognised.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

bool AudioOutput::Parse(const std::string& text, AudioOutput& out) {
  if (text == "device" || text == "null") {
    out.mode = text == "null" ? AudioOutputMode::Null : AudioOutputMode::Device;
    out.waveFile.clear();
    return true;
  }
  constexpr std::string_view wave = "wave:";
  // The strict size test refuses "wave:" with no file name after it.
  if (text.size() > wave.size() && text.compare(0, wave.size(), wave) == 0) {
    out.mode = AudioOutputMode::Wave;
    out.waveFile = text.substr(wave.size());
    return true;
  }
  return false;
}

} // namespace engine
