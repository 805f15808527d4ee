#pragma once
#include "app/Namespace.h"
#include "engine/audio/AudioOutput.h"
#include "framework/audio/AudioEffectSink.h"

#include <cstdint>
#include <string>

namespace app {

/// The sound of one run: opens the output, loads the sound folder, sends feedback sounds to the
/// mixer and, every frame, hears the world from the main camera.
class RunAudio {
public:
  RunAudio() = default;
  ~RunAudio();
  RunAudio(const RunAudio&) = delete;
  RunAudio& operator=(const RunAudio&) = delete;

  /// `option` is the --audio text ("device", "null", "wave:FILE"); empty picks the device for a
  /// windowed run and the null output for a headless one.
  void Start(const std::string& option, bool headless);
  /// After the world's step: listener from the main camera, music and device upkeep.
  void Step(float realDt);

  /// The output an --audio text and the run's kind ask for.
  static engine::AudioOutput Choose(const std::string& option, bool headless);

private:
  framework::AudioEffectSink _sink;
  bool _started = false;
  uint64_t _playsAtStart = 0;
};

} // namespace app
