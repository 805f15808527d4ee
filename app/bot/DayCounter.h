#pragma once

/// Counts the days the player record advances during a run, for `--days N`. A run whose days
/// cannot advance (no camp, a tutorial that allows no refill, a player who never dies) still
/// ends: after `MaxGameSecondsPerDay` per asked day, with a warning.
class DayCounter {
public:
  /// Game seconds allowed for each asked day before the run is ended anyway.
  static constexpr double MaxGameSecondsPerDay = 900;

  /// Counts from the record's day as it is now.
  explicit DayCounter(int days);

  /// Days advanced since the start. A day that goes back (the saves were reset) starts the
  /// count again from there.
  int Advanced();
  /// True once the asked days have passed, or their time is up.
  bool Done();
  int Asked() const { return _days; }

private:
  int _days;
  int _baseline;
  int _advanced = 0;
  bool _warned = false;
};
