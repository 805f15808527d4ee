#include "app/bot/BotPlayer.h"

#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"

namespace app {

namespace {
// A day of the bot takes about a game minute; five without a refill or a death is a stall.
constexpr double StalledDaySeconds = 300;
} // namespace

BotPlayer::BotPlayer(const BotSettings& settings) : _brain(settings) {}

void BotPlayer::Update() {
  _eyes.Look(_view, _brain);
  // A prompt over the game covers every other button, so it is answered before anything else.
  if (UiButton* later = _view.promptButton.Get()) {
    _hands.Steer(Vec3(0));
    _hands.Tap(*later);
    return;
  }
  // Spending errands come first while the bot roams; the brain keeps every other decision.
  BotIntent spend;
  _spenderTapped = _spender.Think(_view, _brain.State() == BotState::Roam, spend);
  // A walk to the workbench or a gate stops for an enemy at arm's length: the weapons fire at it
  // while the brain holds still.
  if (_spenderTapped && spend.kind == BotIntent::Kind::WalkTo && _brain.Engaged(_view)) _spenderTapped = false;
  Act(_spenderTapped ? spend : _brain.Think(_view));
  if (_brain.State() != _reported) {
    Log::Info("Bot: {0} -> {1} at {2:.1f} s (day {3}).", BotStateName(_reported), BotStateName(_brain.State()),
              _view.time, _view.day);
    _reported = _brain.State();
  }
  WatchDay();
}

// A day ends with a refill or a death, each of which brings a screen up; a day that does not is
// said once, with what the bot is doing, so that a long run that stalls shows why.
void BotPlayer::WatchDay() {
  if (_view.day != _watchedDay || _view.screen != BotScreen::Play) {
    _watchedDay = _view.day;
    _dayStart = _view.time;
    _dayWarned = false;
    return;
  }
  if (_dayWarned || _view.time - _dayStart < StalledDaySeconds) return;
  _dayWarned = true;
  Log::Warning("Bot: day {0} has not ended after {1:.0f} game seconds: {2}.", _view.day, _view.time - _dayStart,
               _brain.Describe(_view));
}

void BotPlayer::OnDisable() { _hands.LetGo(); }

void BotPlayer::Act(const BotIntent& intent) {
  switch (intent.kind) {
  case BotIntent::Kind::Stand:
    _hands.Steer(Vec3(0));
    break;
  case BotIntent::Kind::WalkTo:
    _hands.Steer(_path.Steer(_view.time, _view.player, intent.point));
    break;
  case BotIntent::Kind::WalkAlong:
    _hands.Steer(intent.direction);
    break;
  case BotIntent::Kind::Tap: {
    _hands.Steer(Vec3(0));
    UiButton* button = intent.button.Get();
    const bool landed = button && _hands.Tap(*button);
    if (_spenderTapped)
      _spender.TapLanded(landed);
    else
      _brain.TapLanded(landed);
    break;
  }
  }
}

} // namespace app
