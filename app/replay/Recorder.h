#pragma once
#include "app/replay/InputScript.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <SDL2/SDL.h>
#include <string>

namespace app {

/// Writes down what a person does in a windowed run, as an input script that --script replays:
/// changes of the joystick direction (read once a frame), taps with the path of the element
/// that took them, and keys other than the direction keys (which reach the game as the
/// joystick direction already). It listens to SDL's event queue, so it sees the same events
/// the window hands the game.
class Recorder : public WorldSystem {
public:
  Recorder(std::string file, InputScript header);
  ~Recorder() override;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  void LateStep(float gameDt, float realDt) override;
  /// Ends the script with a quit step at the current game time and writes the file (once).
  bool Finish();
  void Shutdown() override { Finish(); }

  const InputScript& Script() const { return _script; }
  /// One event, as SDL hands it over (public for tests).
  void OnEvent(const SDL_Event& e);

private:
  static int Watch(void* self, SDL_Event* e);
  void OnPress(int pointer, Vec2 pixel);
  void OnRelease(int pointer, Vec2 pixel);
  void Add(ScriptStep step);

  std::string _file;
  InputScript _script;
  Vec2 _lastDirection{0};
  double _frameStart = 0;
  /// Per pointer: path of the button it went down on, or empty.
  std::string _pressed[Input::MaxPointers];
  bool _finished = false;
};

} // namespace app
