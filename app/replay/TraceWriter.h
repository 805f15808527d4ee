#pragma once
#include "app/Namespace.h"
#include "engine/scene/World.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace app {

class TraceAnalyticsSink;

/// Writes what happens in a run as JSON lines, one object per line, each with the game time "t"
/// (rounded to 1e-4), the frame "f" and its kind "k":
///   event     a bus event: "type" and its "fields"
///   log       a log line: "level", "text" (the data and asset folders written as <data>, <assets>,
///             and measured durations such as "59.9 ms" as "<time> ms")
///   save      a save-store write or delete: "path", "bytes" (-1 for a delete)
///   analytics an analytics report: "name", "params" in order
///   created / destroyed  an object built from a template: "template", "path", "position"
///   state     once per game second: "hash" of "values" (StateValues)
/// Wall-clock time never appears. Lines reach the file at the end of every frame that wrote one.
class TraceWriter : public WorldSystem {
public:
  /// Opens the file (false, logged, when it can't be written).
  bool Open(const std::string& file);
  /// Hooks into the bus, the log, the save store, analytics and templates.
  void Start();
  /// Unhooks, puts the analytics sink back and closes the file. Also done on world shutdown.
  void Stop();
  bool Running() const { return _running; }

  void LateStep(float gameDt, float realDt) override;
  void Shutdown() override { Stop(); }

  /// Writes one line of kind `kind`; `body`'s members follow t, f and k.
  void Write(std::string_view kind, nlohmann::ordered_json body);
  /// Writes the state line for now.
  void WriteState();
  /// Lines written so far.
  uint64_t Lines() const { return _lines; }

private:
  void HookAnalytics();
  void UnhookAnalytics();
  std::string Normalise(std::string text) const;

  std::ofstream _out;
  bool _running = false;
  bool _writing = false;
  bool _dirty = false;
  uint64_t _lines = 0;
  long _nextSecond = 1;
  int _logSink = 0;
  int _saveHook = 0;
  TraceAnalyticsSink* _analytics = nullptr;
  std::string _dataDir;
  std::string _assetsDir;
};

} // namespace app
