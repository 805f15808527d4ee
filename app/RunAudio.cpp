/*
 * Opens the shared audio system for a run, keeps its listener on the main camera and closes it on
 * destruction. Start has to come first: until then Step and the destructor do nothing.
 */
#include "app/RunAudio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"

namespace app {

engine::AudioOutput RunAudio::Choose(const std::string& option, bool headless) {
  engine::AudioOutput out;
  out.mode = headless ? engine::AudioOutputMode::Null : engine::AudioOutputMode::Device;
  // An empty option skips the parsing and keeps the mode picked from headless.
  if (!option.empty() && !engine::AudioOutput::Parse(option, out))
    Log::Warning("--audio '{0}' is not device, null or wave:FILE; using {1}.", option, headless ? "null" : "device");
  return out;
}

void RunAudio::Start(const std::string& option, bool headless) {
  engine::AudioSystem& audio = engine::AudioSystem::Main();
  audio.Open(Choose(option, headless));
  // This one clip stands for the whole folder: if it is already known, loading is skipped.
  if (audio.ClipIndex("button_tap") < 0) audio.LoadFolder(Assets::Root() / "audio");
  EffectSink::Set(&_sink);
  UiButton::SetDefaultClickSound("button_tap");
  // The counter belongs to the shared audio system, so the run's own count is a difference: 120
  // here and 150 at the end logs 30.
  _playsAtStart = audio.PlaysRequested();
  _started = true;
}

void RunAudio::Step(float realDt) {
  if (!_started) return;
  engine::AudioSystem& audio = engine::AudioSystem::Main();
  if (Camera* camera = Camera::Main()) {
    const Transform& t = camera->Object().GetTransform();
    audio.SetListener(t.Position(), t.Forward(), t.Up());
  }
  audio.Update(realDt);
}

RunAudio::~RunAudio() {
  if (!_started) return;
  const engine::AudioSystem& audio = engine::AudioSystem::Main();
  // Logged before StopMusic and Close, so the device and music are described as the run left them.
  Log::Info("Sound: {0} sounds played on '{1}'; music {2}.", audio.PlaysRequested() - _playsAtStart,
            audio.HasDevice() ? audio.Device().Name() : std::string("no device"),
            audio.Music().Playing() ? audio.Music().File().filename().string() : std::string("off"));
  // Another sink may have been set since Start and must stay; this one dies with the object, so
  // its pointer must not remain.
  if (EffectSink::Current() == &_sink) EffectSink::Set(nullptr);
  engine::AudioSystem::Main().StopMusic(0);
  engine::AudioSystem::Main().Close();
}

} // namespace app
