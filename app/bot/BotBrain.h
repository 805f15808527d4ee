#pragma once
#include "app/bot/BotIntent.h"
#include "app/bot/BotSettings.h"
#include "app/bot/BotState.h"
#include "app/bot/BotStuckWatch.h"
#include "app/bot/BotView.h"

#include <array>
#include <string>

namespace app {

/// The bot's decisions: a small state machine over what the game shows (BotView), turned into
/// what a player would do (BotIntent). No randomness and no clock but the view's game time, so
/// a seed gives the same run.
class BotBrain {
public:
  explicit BotBrain(const BotSettings& settings = {});

  /// One frame's decision.
  BotIntent Think(const BotView& view);
  /// Whether the last tap landed on its button (the hands tell). A tap that landed is not
  /// repeated on the same screen, so that one refill is never asked for twice.
  void TapLanded(bool landed);

  BotState State() const { return _state; }
  /// Whether an enemy is near enough for the bot to stand and let the weapons work.
  bool Engaged(const BotView& view) const;
  /// Pick-ups the bot gave up on; the eyes leave them out.
  bool Ignores(const SceneObject* pickup) const;
  /// Taps that landed on a continue button since the start.
  int Confirms() const { return _confirms; }
  const BotSettings& Settings() const { return _s; }
  /// What the bot is after and why it may not be heading home, for the warning of a day that
  /// does not end.
  std::string Describe(const BotView& view) const;

private:
  void Enter(BotState state);
  double InState() const { return _now - _stateSince; }
  BotIntent Roam(const BotView& v);
  BotIntent Hunt(const BotView& v);
  BotIntent FollowRoute(const BotView& v);
  BotIntent Gather(const BotView& v);
  BotIntent Return(const BotView& v);
  BotIntent Reenter(const BotView& v);
  BotIntent Confirm(const BotView& v);
  BotIntent Refilling(const BotView& v);
  BotIntent Walk(const BotView& v, Vec3 goal);
  BotIntent Stand();
  float PickupSight(const BotView& v) const { return v.hasQuest ? _s.questPickupSight : _s.pickupSight; }
  bool GaveUp() const { return _stuck.Detours() >= _s.maxDetours; }
  bool RefillWanted(const BotView& v) const;
  void WatchCamp(const BotView& v);
  void StartOuting();
  void NextWaypoint();
  void Ignore(SceneObject* pickup);

  BotSettings _s;
  BotState _state = BotState::Roam;
  double _now = 0;
  double _stateSince = 0;
  BotStuckWatch _stuck;

  bool _hasOrigin = false;
  Vec3 _origin{0};
  size_t _waypoint = 0;
  double _waypointSince = 0;
  bool _outOfCamp = false;
  double _leftCampAt = 0;
  double _holdStart = -1;
  double _holdCooldownUntil = -1;

  Ref<SceneObject> _gathering;
  double _gatherSince = 0;
  std::array<Ref<SceneObject>, 16> _ignored;
  size_t _nextIgnored = 0;

  double _arrivedAt = -1;
  int _reenters = 0;
  Vec3 _reenterPoint{0};

  bool _tapLanded = false;
  double _lastTap = -1;
  int _confirms = 0;
};

} // namespace app
