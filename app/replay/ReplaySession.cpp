#include "app/replay/ReplaySession.h"

#include "app/RunControls.h"
#include "app/replay/Recorder.h"
#include "app/replay/ScriptFormat.h"
#include "app/replay/ScriptRunner.h"
#include "app/replay/TraceWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/Base/UtcDateTime.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace app {

namespace {
ReplaySession* g_current = nullptr;

// The calendar of a scripted or recorded run starts at a fixed date and runs with game time, so
// that the replay sees the dates the recording saw.
void RunCalendarFrom(const std::string& iso) {
  UtcTime start;
  if (!UtcDateTime::FromIso(iso, start)) return;
  UtcDateTime::SetClock(
      [start] { return start + std::chrono::milliseconds(static_cast<int64_t>(Time::GameTime() * 1000.0)); });
}

std::string NowIso() {
  // The one wall-clock read of this code: the date a recording's calendar starts at.
  return UtcDateTime::ToIso(std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
}

bool StopForScript() {
  ReplaySession* s = ReplaySession::Current();
  return s && s->QuitRequested();
}
} // namespace

ReplaySession::ReplaySession(const AppOptions& o) : _options(o) {
  g_current = this;
  if (!o.script.empty() && !o.record.empty()) {
    Fail("--script and --record can't be used in the same run.");
    return;
  }
  if (!o.script.empty() && !LoadScript(o.script)) return;
  // An output that can't be written is found out now, not after a long run.
  for (const std::string* out : {&o.trace, &o.record})
    if (!out->empty() && !std::ofstream(*out, std::ios::binary | std::ios::app))
      Fail(fmt::format("'{0}' can't be written.", *out));
}

// The world owns the runner, the recorder and the trace and shuts them down with itself; all that
// is left here is the calendar.
ReplaySession::~ReplaySession() {
  if (_script || !_options.record.empty()) UtcDateTime::SetClock({});
  if (g_current == this) g_current = nullptr;
}

ReplaySession* ReplaySession::Current() { return g_current; }

bool ReplaySession::Fail(const std::string& line) {
  Log::Error("{0}", line);
  _ready = false;
  return false;
}

bool ReplaySession::LoadScript(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(fmt::format("Script '{0}': the file can't be read.", file));
  std::stringstream text;
  text << in.rdbuf();
  ScriptFormat::Result r = ScriptFormat::Parse(text.str());
  if (!r.ok) return Fail(fmt::format("Script '{0}': {1}.", file, r.error));
  _script = std::move(r.script);
  return true;
}

uint64_t ReplaySession::Seed(uint64_t fallback) const {
  if (_options.seed) return *_options.seed;
  if (_script && _script->seed) return *_script->seed;
  return fallback;
}

void ReplaySession::Attach(World& world, bool headless, uint64_t seed) {
  _world = &world;
  _headless = headless;
  _seed = seed;
  if (_script) RunCalendarFrom(_script->clock);
  if (!_options.record.empty()) {
    _recordClock = NowIso();
    RunCalendarFrom(_recordClock);
  }
  if (_options.trace.empty()) return;
  _trace = &world.AddSystem<TraceWriter>();
  if (_trace->Open(_options.trace)) _trace->Start();
}

bool ReplaySession::Begin(World& world, RunControls& run) {
  if (_script) {
    if (std::string err = ScriptRunner::CheckElements(*_script, world.GetScene()); !err.empty())
      return Fail(fmt::format("Script '{0}': {1}.", _options.script, err));
    Log::Info("Script '{0}': {1} steps, seed {2}.", _options.script, _script->steps.size(), _seed);
    _runner = &world.AddSystem<ScriptRunner>(*_script);
    run.AddStopCondition(&StopForScript);
  }
  if (!_options.record.empty()) {
    if (_headless) {
      Log::Warning("--record needs a windowed run: a headless run has no person to record.");
    } else {
      InputScript header;
      header.seed = _seed;
      header.clock = _recordClock;
      _recorder = &world.AddSystem<Recorder>(_options.record, std::move(header));
    }
  }
  return true;
}

void ReplaySession::End() {
  if (!_world) return;
  if (_recorder) _recorder->Finish();
  if (_trace) _trace->Stop();
  if (_script || !_options.record.empty()) UtcDateTime::SetClock({});
  _world = nullptr;
}

bool ReplaySession::QuitRequested() const {
  // A headless script run also ends with its last step: nothing else would end it.
  const bool limited = _options.seconds > 0 || _options.days > 0;
  return _runner && (_runner->QuitRequested() || (_headless && !limited && _runner->Finished()));
}

} // namespace app
