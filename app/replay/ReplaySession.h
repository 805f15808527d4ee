#pragma once
#include "app/AppOptions.h"
#include "app/replay/InputScript.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace app {

class Recorder;
class RunControls;
class ScriptRunner;
class TraceWriter;

/// The --script, --record and --trace options of one run. The app makes one before it touches
/// anything: the script is read and checked then, so a bad script ends the run (exit code 2)
/// before the data folder is opened. Element paths are checked by Begin, once the scene is
/// built and before any start hook or frame can save.
class ReplaySession {
public:
  /// Exit code of a run that a bad script stopped.
  static constexpr int BadScriptExitCode = 2;

  explicit ReplaySession(const AppOptions& options);
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  /// False when the options or the script are bad (the error line has been logged).
  bool Ready() const { return _ready; }
  /// The seed the run uses: --seed when given, else the script's, else `fallback`.
  uint64_t Seed(uint64_t fallback) const;
  /// Before the scene is built: fixes the game's calendar and starts the trace, so that the
  /// scene's own start-up is in it.
  void Attach(World& world, bool headless, uint64_t seed);
  /// After the scene is built: checks the script against it and starts the runner and the
  /// recorder. False (error logged) when the run must not start.
  bool Begin(World& world, RunControls& run);
  /// After the last frame and the quit notice: writes the recording, closes the trace.
  void End();

  /// The session of the run in progress, or null.
  static ReplaySession* Current();
  bool QuitRequested() const;

private:
  bool LoadScript(const std::string& file);
  bool Fail(const std::string& line);

  AppOptions _options;
  bool _ready = true;
  std::optional<InputScript> _script;
  std::string _recordClock;
  uint64_t _seed = 0;
  bool _headless = true;
  World* _world = nullptr;
  TraceWriter* _trace = nullptr;
  ScriptRunner* _runner = nullptr;
  Recorder* _recorder = nullptr;
};

} // namespace app
