#pragma once
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// One logged line as sinks receive it.
struct LogLine {
  LogLevel level;
  std::string text;
};

/// The engine's log. Lines go to stderr (unless muted) and to every registered sink.
/// Formatting uses fmt's positional "{0}" syntax, as the game's log texts are written.
class Log {
public:
  using Sink = std::function<void(const LogLine&)>;

  template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
  static void Write(LogLevel level, std::string text);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Lines below this level are not printed to stderr (sinks still get them).
  static void SetConsoleLevel(LogLevel level);
  static void SetConsoleEnabled(bool enabled);
  static const char* LevelName(LogLevel level);
  /// `text` with every control character (newline, escape, ...) written as "\\n", "\\x1b", ...:
  /// every line goes through this, so a value read from outside can't forge a line of its own.
  static std::string EscapeControls(std::string text);
};

/// Collects every line logged while it lives; tests read `lines`.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines;
  /// Number of lines at `level` whose text contains `needle`.
  int Count(LogLevel level, std::string_view needle = {}) const;
  bool Contains(std::string_view needle) const;
  void Clear() { lines.clear(); }

private:
  int _id;
};

} // namespace engine
