#include "app/bot/BotBrain.h"

#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

namespace app {

namespace {
// Stage 2 of the tutorial is its refill: the game offers a refill at any time then.
constexpr int RefillTutorialStage = 2;
// Stage 5 of the tutorial: pay into a gate.
constexpr int GateTutorialStage = 4;
// From this stage on the tutorial is over and refills follow the camp timer.
constexpr int TutorialDone = 5;
// After giving up on an offer, try the camp again this long later.
constexpr float RetryCampAfter = 20;
// The camp offers a refill this long after the player left it.
constexpr double RefillTimerSeconds = 31;

float FlatDistance(Vec3 a, Vec3 b) {
  const Vec3 d(a.x - b.x, 0, a.z - b.z);
  return glm::length(d);
}

// Step-out directions for successive tries at the refill area: north, east, south, west.
Vec3 StepOutDirection(int attempt) {
  static constexpr std::array<Vec3, 4> dirs{Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0)};
  return dirs[static_cast<size_t>(attempt) % dirs.size()];
}
} // namespace

BotBrain::BotBrain(const BotSettings& settings)
    : _s(settings), _stuck(settings.stuckDistance, settings.stuckWindow, settings.detourSeconds) {}

BotIntent BotBrain::Think(const BotView& v) {
  _now = v.time;
  if (!v.hasPlayer) return Stand();
  if (v.screen != BotScreen::Play) {
    if (_state != BotState::Confirm) Enter(BotState::Confirm);
    return Confirm(v);
  }
  if (_state == BotState::Confirm) Enter(_tapLanded ? BotState::Refilling : BotState::Roam);
  if (_state == BotState::Refilling) return Refilling(v);
  if (!v.alive) {
    if (_state != BotState::Dead) Enter(BotState::Dead);
    return Stand();
  }
  if (_state == BotState::Dead) Enter(BotState::Roam); // back on its feet without a screen
  if (!_hasOrigin) {
    _hasOrigin = true;
    _origin = v.hasRefill ? v.refill : v.player;
  }
  WatchCamp(v);
  switch (_state) {
  case BotState::Gather:
    return Gather(v);
  case BotState::Return:
    return Return(v);
  case BotState::Reenter:
    return Reenter(v);
  default:
    return Roam(v);
  }
}

std::string BotBrain::Describe(const BotView& v) const {
  size_t ignored = 0;
  for (const auto& r : _ignored) ignored += r ? 1 : 0;
  const std::string camp = !v.hasRefill  ? "the map shows no refill area"
                           : !_outOfCamp ? fmt::format("it has not left the camp ({0:.1f} m from the refill area, "
                                                       "{1:.0f} m counts as out)",
                                                       FlatDistance(v.player, v.refill), _s.campRadius)
                           : RefillWanted(v)
                               ? "it wants to refill"
                               : fmt::format("it heads home {0:.0f} s after leaving the camp", _s.roamSeconds);
  const std::string pickup =
      v.pickup ? fmt::format("the nearest pick-up is {0:.1f} m away", FlatDistance(v.player, v.pickupAt))
               : std::string("no pick-up in sight");
  return fmt::format("state {0} for {1:.0f} s; {2}; {3}; {4} pick-ups given up", BotStateName(_state), InState(), camp,
                     pickup, ignored);
}

bool BotBrain::Engaged(const BotView& v) const {
  if (v.tutorialQuest && v.tutorialStage == GateTutorialStage) return false;
  return v.hasEnemy && _state == BotState::Roam && _now >= _holdCooldownUntil &&
         FlatDistance(v.player, v.enemy) <= _s.holdRadius;
}

void BotBrain::TapLanded(bool landed) {
  _tapLanded = _tapLanded || landed;
  if (landed) ++_confirms;
}

bool BotBrain::Ignores(const SceneObject* pickup) const {
  for (const auto& r : _ignored)
    if (pickup && r.Get() == pickup) return true;
  return false;
}

void BotBrain::Enter(BotState state) {
  if (state == BotState::Confirm) {
    _tapLanded = false;
    _lastTap = -1;
  }
  if (state == BotState::Roam) _waypointSince = _now;
  if (state == BotState::Return) _arrivedAt = -1;
  if (state == BotState::Gather) _gathering = nullptr; // a new gathering has its full time
  _state = state;
  _stateSince = _now;
  _stuck.NewTarget();
}

BotIntent BotBrain::Roam(const BotView& v) {
  if (RefillWanted(v)) {
    Enter(BotState::Return);
    _reenters = 0;
    return Return(v);
  }
  // The tutorial's gate is at the far end of the streets and its stage asks only for a
  // payment: the bot makes for it while the weapons fire on the way, as a new player runs past
  // what it cannot fight yet.
  if (v.tutorialQuest && v.tutorialStage == GateTutorialStage) {
    _holdStart = -1;
    return FollowRoute(v);
  }
  if (v.pickup && FlatDistance(v.player, v.pickupAt) <= PickupSight(v)) {
    Enter(BotState::Gather);
    return Gather(v);
  }
  if (v.hasEnemy && _now >= _holdCooldownUntil) return Hunt(v);
  _holdStart = -1;
  return FollowRoute(v);
}

// The weapons aim and fire on their own: the bot only brings the enemy into reach and stands
// still while they work, for a while.
BotIntent BotBrain::Hunt(const BotView& v) {
  const float d = FlatDistance(v.player, v.enemy);
  if (d <= _s.holdRadius) {
    if (_holdStart < 0) _holdStart = _now;
    if (_now - _holdStart < _s.holdMax) return Stand();
    _holdStart = -1;
    _holdCooldownUntil = _now + _s.holdCooldown;
    return FollowRoute(v);
  }
  _holdStart = -1;
  if (d <= _s.huntRadius) return Walk(v, v.enemy);
  return FollowRoute(v);
}

BotIntent BotBrain::FollowRoute(const BotView& v) {
  // The indicators lead the way while an event has safes to open.
  if (v.hasQuest && !GaveUp()) return Walk(v, v.questAt);
  Vec3 goal = _origin + _s.route[_waypoint];
  const bool reached = FlatDistance(v.player, goal) <= _s.waypointReach;
  if (reached || _now - _waypointSince > _s.waypointTimeout || GaveUp()) {
    NextWaypoint();
    goal = _origin + _s.route[_waypoint];
  }
  return Walk(v, goal);
}

BotIntent BotBrain::Gather(const BotView& v) {
  // Going home is worth more than any pick-up: the day ends only at the camp.
  if (RefillWanted(v)) {
    Enter(BotState::Return);
    _reenters = 0;
    return Return(v);
  }
  SceneObject* pickup = v.pickup.Get();
  if (!pickup || FlatDistance(v.player, v.pickupAt) > PickupSight(v)) {
    Enter(BotState::Roam);
    return Roam(v);
  }
  if (pickup != _gathering.Get()) {
    // The time allowed runs on while the nearest pick-up merely changes (a detour brings another
    // one nearer, then the first again); only one that was taken starts it anew.
    SceneObject* previous = _gathering.Get();
    if (!previous || !previous->IsActiveInTree()) _gatherSince = _now;
    _gathering = pickup;
    _stuck.NewTarget();
  }
  if (_now - _gatherSince > _s.gatherTimeout || GaveUp()) {
    Ignore(pickup);
    _gathering = nullptr;
    Enter(BotState::Roam);
    return Stand();
  }
  if (FlatDistance(v.player, v.pickupAt) <= _s.pickupReach) return Stand();
  return Walk(v, v.pickupAt);
}

BotIntent BotBrain::Return(const BotView& v) {
  if (v.tutorialStage == RefillTutorialStage && v.pickup && FlatDistance(v.player, v.pickupAt) <= _s.pickupSight) {
    Enter(BotState::Gather);
    return Gather(v);
  }
  if (!v.hasRefill || InState() > _s.returnTimeout) {
    _leftCampAt = _now - _s.roamSeconds + RetryCampAfter;
    Enter(BotState::Roam);
    return Stand();
  }
  if (FlatDistance(v.player, v.refill) > _s.arriveRadius) {
    _arrivedAt = -1;
    if (GaveUp()) _stuck.NewTarget(); // the way home is not optional: keep trying until the timeout
    return Walk(v, v.refill);
  }
  if (_arrivedAt < 0) _arrivedAt = _now;
  if (_now - _arrivedAt < _s.offerWait) return Stand();
  // The area offers only to a player walking in: step out and come back.
  if (_reenters >= _s.maxReenters) {
    _leftCampAt = _now - _s.roamSeconds + RetryCampAfter;
    Enter(BotState::Roam);
    return Stand();
  }
  _reenterPoint = v.refill + StepOutDirection(_reenters) * _s.reenterDistance;
  ++_reenters;
  Enter(BotState::Reenter);
  return Walk(v, _reenterPoint);
}

BotIntent BotBrain::Reenter(const BotView& v) {
  if (FlatDistance(v.player, _reenterPoint) <= _s.arriveRadius || InState() > _s.reenterTimeout || GaveUp()) {
    Enter(BotState::Return);
    return Return(v);
  }
  return Walk(v, _reenterPoint);
}

BotIntent BotBrain::Confirm(const BotView& v) {
  if (InState() < _s.tapDelay || !v.continueButton) return Stand();
  // A tap that landed is not repeated unless the screen is still up long after it.
  if (_tapLanded && _now - _lastTap < _s.screenTimeout) return Stand();
  if (_lastTap >= 0 && _now - _lastTap < _s.tapRetry) return Stand();
  _lastTap = _now;
  _tapLanded = false;
  return BotIntent::Tap(v.continueButton.Get());
}

BotIntent BotBrain::Refilling(const BotView& v) {
  const bool over = InState() >= _s.refillWait && v.alive;
  if (over || InState() > _s.screenTimeout) {
    StartOuting();
    Enter(BotState::Roam);
  }
  return Stand();
}

BotIntent BotBrain::Walk(const BotView& v, Vec3 goal) {
  const Vec3 detour = _stuck.Walk(_now, v.player, goal);
  if (glm::dot(detour, detour) > 0) return BotIntent::WalkAlong(detour);
  return BotIntent::WalkTo(goal);
}

BotIntent BotBrain::Stand() {
  _stuck.Rest();
  return BotIntent::Stand();
}

bool BotBrain::RefillWanted(const BotView& v) const {
  if (!v.hasRefill) return false;
  // The tutorial's refill turns what was gathered into the caps its next stages spend: what
  // still lies in sight comes along first.
  if (v.tutorialStage == RefillTutorialStage) return !v.pickup || FlatDistance(v.player, v.pickupAt) > _s.pickupSight;
  if (v.tutorialStage < TutorialDone) return false;
  if (!_outOfCamp) return false;
  const double out = _now - _leftCampAt;
  if (v.health < _s.retreatHealth && out >= RefillTimerSeconds) return true;
  if (v.hasQuest) return out >= _s.questRoamSeconds;
  // The day's goals are done and the indicators point home; what the last safe threw out comes along.
  if (v.refillQuest) return !v.pickup || FlatDistance(v.player, v.pickupAt) > _s.pickupSight;
  return out >= _s.roamSeconds;
}

// The game starts its refill timer when the player leaves the camp; the bot keeps its own
// estimate from the distance to the refill area.
void BotBrain::WatchCamp(const BotView& v) {
  if (_outOfCamp || !v.hasRefill) return;
  if (FlatDistance(v.player, v.refill) <= _s.campRadius) return;
  _outOfCamp = true;
  _leftCampAt = _now;
}

void BotBrain::StartOuting() {
  _outOfCamp = false;
  _hasOrigin = false;
  _waypoint = 0;
  _reenters = 0;
  _holdStart = -1;
  _holdCooldownUntil = -1;
  for (auto& r : _ignored) r = nullptr;
}

void BotBrain::NextWaypoint() {
  _waypoint = (_waypoint + 1) % _s.route.size();
  _waypointSince = _now;
  _stuck.NewTarget();
}

void BotBrain::Ignore(SceneObject* pickup) {
  _ignored[_nextIgnored] = pickup;
  _nextIgnored = (_nextIgnored + 1) % _ignored.size();
}

} // namespace app
