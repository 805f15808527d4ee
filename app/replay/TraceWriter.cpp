/*
 * Collects callbacks from the event bus, the log, the save store, templates and analytics and
 * sends them through Write, which stamps them and puts one JSON line in the stream. Open comes
 * before Start, which does nothing if the open failed. LateStep adds the state line when a new
 * game second is reached and flushes at most once per frame, if anything was written. The
 * callbacks capture this, so Stop has to run before the object goes away.
 */
#include "app/replay/TraceWriter.h"

#include "app/replay/StateHash.h"
#include "app/replay/TraceAnalyticsSink.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "framework/save/SaveStore.h"
#include "game/Debug/EventTrace.h"
#include "game/Debug/StateValues.h"
#include "game/Debug/TraceValue.h"

#include <cctype>
#include <cmath>

namespace app {

using ojson = nlohmann::ordered_json;

namespace {
void ReplaceAll(std::string& text, const std::string& what, std::string_view with) {
  // An empty search text matches at any position, so the loop below would go on inserting without
  // end.
  if (what.empty()) return;
  // The search resumes behind the inserted text, so a mark is not searched again.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// A duration a log line measured ("built in 59.9 ms") is wall-clock time: it would make every
// trace differ, so the number gives way to a mark.
void MaskDurations(std::string& text) {
  static const std::string_view units[] = {" ms", "ms", " µs", "µs", " us"};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t end = i;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
    // A digit right after a letter or digit is copied as it is: in "v12ms" the 1 follows the v and
    // the 2 follows the 1, so nothing is masked.
    if (end == i || (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      out += text[i++];
      continue;
    }
    bool duration = false;
    for (std::string_view u : units) {
      if (text.compare(end, u.size(), u) != 0) continue;
      size_t after = end + u.size();
      // "3 msgs" keeps its 3, because the g shows that "ms" is only the start of a word.
      duration = after == text.size() || !std::isalnum(static_cast<unsigned char>(text[after]));
      if (duration) break;
    }
    out.append(duration ? std::string_view("<time>") : std::string_view(text).substr(i, end - i));
    // Only the number is consumed here; the next passes copy the unit.
    i = end;
  }
  text = std::move(out);
}

ojson Params(const AnalyticsParams& params) {
  ojson out = ojson::object();
  for (const auto& param : params) std::visit([&](const auto& v) { out[param.first] = v; }, param.second);
  return out;
}

ojson Placed(SceneObject& o, const std::string& templateId) {
  return {{"template", templateId}, {"path", o.Path()}, {"position", TraceValue::Vec(o.GetTransform().Position())}};
}
} // namespace

bool TraceWriter::Open(const std::string& file) {
  _out.open(file, std::ios::binary | std::ios::trunc);
  if (!_out) Log::Error("The trace file '{0}' can't be written; this run has no trace.", file);
  return static_cast<bool>(_out);
}

void TraceWriter::Start() {
  if (_running || !_out) return;
  // Set before the hooks go in, because Write drops lines while it is false.
  _running = true;
  // Both folders are fetched before the log sink is added, since Normalise needs them for the
  // first log line.
  _dataDir = SaveStore::DataDir().string();
  _assetsDir = Assets::Root().string();
  // The first whole second after now: a start at 3.0 or at 3.4 gives 4.
  _nextSecond = static_cast<long>(std::floor(Time::GameTime())) + 1;
  EventTrace::Start([this](std::string_view type, nlohmann::json fields) {
    Write("event", {{"type", type}, {"fields", std::move(fields)}});
  });
  _logSink = Log::AddSink([this](const LogLine& line) {
    Write("log", {{"level", Log::LevelName(line.level)}, {"text", Normalise(line.text)}});
  });
  _saveHook = SaveStore::AddWriteHook([this](const std::string& path, long bytes) {
    Write("save", {{"path", path}, {"bytes", bytes}});
  });
  Templates::SetCreatedHook([this](SceneObject& o, const std::string& id) { Write("created", Placed(o, id)); });
  Templates::SetDestroyedHook([this](SceneObject& o, const std::string& id) { Write("destroyed", Placed(o, id)); });
  HookAnalytics();
}

void TraceWriter::Stop() {
  if (!_running) return;
  // Cleared first, so anything reported during the unhooking is dropped.
  _running = false;
  EventTrace::Stop();
  Log::RemoveSink(_logSink);
  SaveStore::RemoveWriteHook(_saveHook);
  Templates::SetCreatedHook(nullptr);
  Templates::SetDestroyedHook(nullptr);
  UnhookAnalytics();
  _out.flush();
  _out.close();
}

void TraceWriter::HookAnalytics() {
  auto tee = std::make_unique<TraceAnalyticsSink>(AnalyticsSink::Release(),
                                                  [this](const std::string& name, const AnalyticsParams& params) {
                                                    Write("analytics", {{"name", name}, {"params", Params(params)}});
                                                  });
  // A plain pointer that doesn't own the tee, taken here because tee is null after the move.
  _analytics = tee.get();
  AnalyticsSink::Install(std::move(tee));
}

void TraceWriter::UnhookAnalytics() {
  // Only the pointers are compared, since a tee that was replaced may already be gone. TakeInner
  // runs before Install, so the inner sink is out of the tee by the time it is replaced.
  if (_analytics && AnalyticsSink::Current() == _analytics) AnalyticsSink::Install(_analytics->TakeInner());
  _analytics = nullptr;
}

void TraceWriter::LateStep(float, float) {
  if (!_running) return;
  // A sink installed after the trace started (the app's own, say) is wrapped in turn.
  if (AnalyticsSink::Current() != _analytics) HookAnalytics();
  if (Time::GameTime() + 1e-6 >= static_cast<double>(_nextSecond)) {
    WriteState();
    // Uses the same tolerance as the test above: at 1.9999995 second 2 counts as reached and the
    // next is 3, where a plain floor would give 2 again and write that second twice. A jump from
    // 1.9 to 5.3 writes one line and continues at 6.
    _nextSecond = static_cast<long>(std::floor(Time::GameTime() + 1e-6)) + 1;
  }
  if (_dirty) {
    _out.flush();
    _dirty = false;
  }
}

void TraceWriter::WriteState() {
  World* world = World::Current();
  if (!world) return;
  nlohmann::json values = StateValues::Collect(world->GetScene());
  // Hashed before the next line moves the values away.
  const std::string hash = StateHash::Hex(StateHash::Of(values));
  Write("state", {{"hash", hash}, {"values", std::move(values)}});
}

void TraceWriter::Write(std::string_view kind, ojson body) {
  // A line about writing a line (a log line from inside a hook) would loop; it is dropped.
  if (!_running || _writing) return;
  _writing = true;
  ojson line = {{"t", TraceValue::Round(Time::GameTime())}, {"f", Time::FrameCount()}, {"k", kind}};
  // A body member named t, f or k would overwrite the stamp.
  for (auto& [key, value] : body.items()) line[key] = std::move(value);
  // Invalid UTF-8 becomes the replacement character; the default handler would throw.
  _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  ++_lines;
  _dirty = true;
  _writing = false;
}

std::string TraceWriter::Normalise(std::string text) const {
  ReplaceAll(text, _dataDir, "<data>");
  ReplaceAll(text, _assetsDir, "<assets>");
  MaskDurations(text);
  return text;
}

} // namespace app
