/*
 * Supplies the game's current time and converts it to and from ISO-8601 text. Now asks the
 * replacement clock held by Clock() when one is set, and otherwise the system clock, cut to
 * milliseconds. FromIso checks the text at fixed positions, then the calendar date and the time
 * ranges, and writes its result only when all of that holds.
 */
#include "game/Base/UtcDateTime.h"

#include <fmt/format.h>

namespace game {

namespace {
// The static inside the function is built on the first call, so the clock can be set even during
// another file's static initialization.
std::function<UtcTime()>& Clock() {
  static std::function<UtcTime()> clock;
  return clock;
}

bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
  if (pos + count > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

bool Separator(std::string_view s, size_t pos, char c) { return pos < s.size() && s[pos] == c; }
} // namespace

UtcTime UtcDateTime::Now() {
  if (Clock()) return Clock()();
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void UtcDateTime::SetClock(std::function<UtcTime()> clock) { Clock() = std::move(clock); }

std::string UtcDateTime::ToIso(UtcTime t) {
  using namespace std::chrono;
  // floor rather than a cast keeps times before 1970 right: one millisecond before the epoch is
  // 23:59:59.999 on 1969-12-31, not a negative time of day.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> tod{t - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), tod.hours().count(),
                     tod.minutes().count(), tod.seconds().count(), tod.subseconds().count());
}

bool UtcDateTime::FromIso(std::string_view s, UtcTime& out) {
  using namespace std::chrono;
  int y, mo, d, h, mi, sec;
  if (!Digits(s, 0, 4, y) || !Separator(s, 4, '-') || !Digits(s, 5, 2, mo) || !Separator(s, 7, '-') ||
      !Digits(s, 8, 2, d) || !Separator(s, 10, 'T') || !Digits(s, 11, 2, h) || !Separator(s, 13, ':') ||
      !Digits(s, 14, 2, mi) || !Separator(s, 16, ':') || !Digits(s, 17, 2, sec))
    return false;
  size_t pos = 19;
  int ms = 0;
  if (Separator(s, pos, '.')) {
    size_t digits = 0;
    for (++pos; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++digits)
      if (digits < 3) ms = ms * 10 + (s[pos] - '0');
    if (digits == 0) return false;
    // Pads short fractions to milliseconds: ".5" becomes 500, while ".1239" was already cut to
    // 123.
    for (; digits < 3; ++digits) ms *= 10;
  }
  if (pos + 1 != s.size() || s[pos] != 'Z') return false;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return false;
  out = UtcTime{sys_days{ymd}.time_since_epoch() + hours{h} + minutes{mi} + seconds{sec} + milliseconds{ms}};
  return true;
}

} // namespace game
