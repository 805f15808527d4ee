#pragma once
#include "app/Namespace.h"

namespace app {

/// Counts the days the player record advances during a run, for `--days N`. The day advances
/// at the start of the refill routine, before its save is written and its analytics sent, so
/// the run is over only once that refill has ended ("RefillEnd") and the debounced saves have
/// landed. A run whose days cannot advance (no camp, a tutorial that allows no refill, a player
/// who never dies) still ends: after `MaxGameSecondsPerDay` per asked day, with a warning.
class DayCounter {
public:
  /// Game seconds allowed for each asked day before the run is ended anyway.
  static constexpr double MaxGameSecondsPerDay = 900;
  /// After the last refill ends: longer than the saves' 0.5 s debounce.
  static constexpr double SettleSeconds = 1.0;
  /// A last day whose refill never reports its end stops after this long anyway.
  static constexpr double RefillGraceSeconds = 10.0;

  /// Counts from the record's day as it is now.
  explicit DayCounter(int days);

  /// Days advanced since the start. A day that goes back (the saves were reset) starts the
  /// count again from there.
  int Advanced();
  /// The refill routine has ended.
  void RefillEnded();
  /// True once the asked days have passed and the last refill has settled, or time is up.
  bool Done();
  int Asked() const { return _days; }

private:
  int _days;
  int _baseline;
  int _advanced = 0;
  bool _warned = false;
  double _reachedAt = -1;
  double _settledAt = -1;
};

} // namespace app
