#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
struct LogState {
  std::vector<SinkEntry> sinks;
  int nextId = 1;
  LogLevel consoleLevel = LogLevel::Info;
  bool consoleEnabled = true;
  // The GL renderer draws the UI on a thread of its own, and what it draws may log. Recursive:
  // a sink may log, or remove itself, while a line is delivered.
  std::recursive_mutex mutex;
};
LogState& State() {
  static LogState s;
  return s;
}

// Takes an unsigned char because UTF-8 bytes from 0x80 up would be negative as signed chars and
// count as controls.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
} // namespace

// Text without controls, the usual case, is returned without building a second string. Backslashes
// are left alone, so escaping twice gives the same result as once.
std::string Log::EscapeControls(std::string text) {
  size_t i = 0;
  while (i < text.size() && !IsControl(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return text;
  std::string out = text.substr(0, i);
  for (; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!IsControl(c))
      out += static_cast<char>(c);
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += fmt::format("\\x{0:02x}", c);
  }
  return out;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
  case LogLevel::Info:
    return "info";
  case LogLevel::Warning:
    return "warning";
  case LogLevel::Error:
    return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string text) {
  // Texts from files and scripts end up inside lines; none of them may start a line of its own.
  text = EscapeControls(std::move(text));
  auto& s = State();
  const std::lock_guard lock(s.mutex);
  if (s.consoleEnabled && level >= s.consoleLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  if (s.sinks.empty()) return;
  LogLine line{level, std::move(text)};
  // Copy the ids first: a sink may remove itself while we deliver.
  for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].sink(line);
}

int Log::AddSink(Sink sink) {
  auto& s = State();
  const std::lock_guard lock(s.mutex);
  s.sinks.push_back({s.nextId, std::move(sink)});
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  const std::lock_guard lock(State().mutex);
  auto& v = State().sinks;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->id == id) {
      v.erase(it);
      return;
    }
}

void Log::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

LogCapture::LogCapture() {
  // The sink holds `this`, which is why a capture can't be copied and must unregister in its
  // destructor.
  _id = Log::AddSink([this](const LogLine& l) { lines.push_back(l); });
}
LogCapture::~LogCapture() { Log::RemoveSink(_id); }

int LogCapture::Count(LogLevel level, std::string_view needle) const {
  int n = 0;
  for (auto& l : lines)
    if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
  return n;
}

bool LogCapture::Contains(std::string_view needle) const {
  for (auto& l : lines)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}

} // namespace engine
