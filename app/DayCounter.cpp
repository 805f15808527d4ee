/*
 * Decides when a run limited by days is over, from the player record's day and the game clock.
 * Done() is polled and also refreshes the count; RefillEnded() only matters once Done() has seen
 * the target reached.
 */
#include "app/DayCounter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Players/PlayerData.h"

namespace app {

DayCounter::DayCounter(int days) : _days(days), _baseline(PlayerData::Instance().Day) {}

int DayCounter::Advanced() {
  const int day = PlayerData::Instance().Day;
  if (day < _baseline + _advanced) {
    // The record started over: what was played before the reset still counts.
    _baseline = day - _advanced;
  }
  _advanced = day - _baseline;
  return _advanced;
}

void DayCounter::RefillEnded() {
  // Only the first refill end after the target starts the settling time; later ones don't push it
  // back.
  if (_reachedAt >= 0 && _settledAt < 0) _settledAt = Time::GameTime() + SettleSeconds;
}

bool DayCounter::Done() {
  const double now = Time::GameTime();
  if (Advanced() >= _days) {
    if (_reachedAt < 0) _reachedAt = now;
    if (_settledAt < 0 && now - _reachedAt >= RefillGraceSeconds) _settledAt = now;
    return _settledAt >= 0 && now >= _settledAt;
  }
  if (now < MaxGameSecondsPerDay * _days) return false;
  if (!_warned) {
    _warned = true;
    Log::Warning("--days {0}: only {1} day(s) advanced in {2:.0f} game seconds; ending the run.", _days, _advanced,
                 Time::GameTime());
  }
  return true;
}

} // namespace app
