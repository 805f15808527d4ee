/*
 * Steers a character to a destination, either by the crowd's shared flow field or along its own
 * planned path. Each Update tries the field first; otherwise it asks for a new plan when one is
 * needed and walks the current corners. Plans run at once or wait in the PathPlanQueue, with
 * _pending marking the wait. Both ways of walking set _desired and, if allowed, the controller's
 * movement, and Halt undoes both.
 */
#include "framework/nav/PathFollower.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/nav/PathPlanQueue.h"

#include <algorithm>
#include <cmath>

namespace framework {

REGISTER_COMPONENT(PathFollower);

namespace {
Vec3 Planar(const Vec3& v) { return Vec3(v.x, 0, v.z); }
} // namespace

void PathFollower::Configure(const Config& cfg) {
  cfg.Get("Speed", Speed);
  cfg.Get("WaypointRadius", WaypointRadius);
  cfg.Get("ReplanDistance", ReplanDistance);
  cfg.Get("RetryDelay", RetryDelay);
  cfg.Get("DrivesController", DrivesController);
  cfg.AtLeast("MaxCorners", MaxCorners, 2);
  cfg.GetRef("Destination", _configuredDestination);
}

void PathFollower::OnCreate() {
  // The path takes its capacity here, so changing MaxCorners later has no effect on it.
  _path = NavPath(MaxCorners);
  _controller = GetInParents<MotionController>();
  if (!_controller && DrivesController)
    LogError(StaticTypeName,
             "field 'DrivesController': no MotionController on the object or its parents; it won't move");
}

void PathFollower::OnStart() {
  if (SceneObject* d = _configuredDestination.Get()) SetDestination(&d->GetTransform());
}

void PathFollower::OnDisable() {
  // Dropping the flag makes RunQueuedPlan refuse a turn that still comes. The destination is kept,
  // so walking can resume once enabled.
  _pending = false;
  Halt();
}

void PathFollower::SetPlansPerFrame(int plans) {
  if (PathPlanQueue* q = PathPlanQueue::Get()) q->SetBudget(plans);
}

void PathFollower::SetDestination(Transform* target) {
  if (!target) {
    ClearDestination();
    return;
  }
  // Callers may set the same target every frame; without this check each call would ask for a new
  // plan.
  if (_hasDestination && _followsTarget && _target.Get() == &target->Object()) return;
  _target = &target->Object();
  _followsTarget = true;
  _hasDestination = true;
  RequestPlan();
}

void PathFollower::SetDestination(const Vec3& point) {
  if (_hasDestination && !_followsTarget && glm::distance(point, _point) < 1e-4f) return;
  _target = nullptr;
  _followsTarget = false;
  _point = point;
  _hasDestination = true;
  RequestPlan();
}

void PathFollower::ClearDestination() {
  _hasDestination = false;
  _followsTarget = false;
  _target = nullptr;
  _pending = false;
  _onField = false;
  _path.Clear();
  _next = 0;
  Halt();
}

int PathFollower::NextWaypointIndex() const {
  if (!_hasDestination) return 0;
  // Neither the field nor a waiting plan has a corner to report, so 1 stands for being under way.
  if (_onField) return 1;
  if (_pending) return 1;
  return _path.Found() ? _next : 0;
}

bool PathFollower::DestinationPoint(Vec3& out) const {
  if (!_hasDestination) return false;
  if (!_followsTarget) {
    out = _point;
    return true;
  }
  SceneObject* t = _target.Get();
  if (!t) return false;
  out = t->GetTransform().Position();
  return true;
}

Vec3 PathFollower::Feet() const {
  MotionController* c = _controller.Get();
  // The controller may sit on a parent, and it is the controller that moves, so its position is
  // preferred.
  return c ? c->GetTransform().Position() : GetTransform().Position();
}

// Chasing the crowd's goal needs no path of its own: the shared field shows the way.
bool PathFollower::FollowsField() {
  // Reset first, so that each early return below leaves the follower off the field. On success the
  // direction is stored for WalkField to use in the same update.
  _onField = false;
  SceneObject* t = _followsTarget ? _target.Get() : nullptr;
  MotionController* c = _controller.Get();
  NavCrowd* crowd = t && c && c->NavAgent() ? NavCrowd::Find() : nullptr;
  if (!crowd || !crowd->ClaimGoal(*t)) return false;
  const float clearance = c ? c->ScaledRadius() : 0.4f;
  Vec3 dir;
  if (!crowd->FieldDirection(*t, Feet(), c ? c->SurfacePolygon() : 0, clearance, dir)) return false;
  _onField = true;
  _fieldDirection = dir;
  return true;
}

void PathFollower::RequestPlan() {
  // A waiting follower needs no second place in line: Plan reads the destination when its turn
  // comes, so a change made meanwhile is picked up.
  if (_pending || FollowsField()) return;
  if (!IsActiveAndEnabled()) {
    // Planned when it is enabled again and updates.
    _path.Clear();
    // With no path and a retry time of 0, the next Update finds a plan due at once.
    _retryAt = 0;
    return;
  }
  PathPlanQueue* q = PathPlanQueue::Get();
  if (q && !q->TryPlanNow()) {
    _pending = true;
    q->Enqueue(*this);
    return;
  }
  Plan();
}

bool PathFollower::RunQueuedPlan() {
  // The flag may have been cleared while waiting, by ClearDestination, OnDisable or WalkField;
  // such a turn is not used.
  if (!_pending || !IsActiveAndEnabled()) return false;
  Plan();
  return true;
}

void PathFollower::Plan() {
  _pending = false;
  Vec3 dest;
  if (!DestinationPoint(dest)) return;
  _plannedFor = dest;
  NavMesh* mesh = NavMesh::Current();
  if (mesh) {
    mesh->FindPath(Feet(), dest, _path);
  } else {
    if (!_warnedNoMesh) LogError(StaticTypeName, "there is no navigation mesh; it can't find a path");
    _warnedNoMesh = true;
    _path.Clear();
  }
  // Walking starts at corner 1. A path with a single corner counts as arrived (-1), and no path
  // gives 0.
  _next = _path.Found() ? (_path.Count() > 1 ? 1 : -1) : 0;
  // Paths that found nothing, or stop short, are tried again after a while.
  _retryAt = _path.Status() == PathStatus::Complete ? INFINITY : Time::GameTime() + RetryDelay;
}

void PathFollower::Update() {
  if (!_hasDestination) return;
  Vec3 dest;
  if (!DestinationPoint(dest)) {
    ClearDestination();
    return;
  }
  if (FollowsField()) {
    WalkField(dest);
    return;
  }
  if (!_pending) {
    // With ReplanDistance 1, a destination planned at x = 5 and now at 6.5 has moved 1.5, so a new
    // plan is requested.
    const bool moved = _path.Found() && glm::distance(dest, _plannedFor) > ReplanDistance;
    // A complete path has an infinite retry time and is never due. One that stops short is first
    // walked to its end, where _next turns -1, and then planned again once the delay has passed.
    const bool due = Time::GameTime() >= _retryAt && (!_path.Found() || _next < 0);
    if (moved || due) RequestPlan();
  }
  Walk();
}

void PathFollower::Walk() {
  const int count = _path.Count();
  // While a new plan waits in line the character stands still, even if an older path is still
  // held.
  if (_pending || !_path.Found() || _next < 1 || _next >= count) {
    Halt();
    return;
  }
  const Vec3 feet = Feet();
  Vec3 toCorner = Planar(_path[_next] - feet);
  // Several close corners can be passed in one frame. The loop leaves a corner farther away than
  // WaypointRadius, so with a radius of 0 or more the division below never meets a zero length.
  while (glm::length(toCorner) <= WaypointRadius) {
    if (_next == count - 1) {
      _next = -1;
      Halt();
      return;
    }
    toCorner = Planar(_path[++_next] - feet);
  }
  const float distance = glm::length(toCorner);
  _desired = toCorner / distance;
  MotionController* c = _controller.Get();
  if (!DrivesController || !c) return;
  float speed = Speed;
  // Slow down on the last stretch rather than walk past the end.
  const float dt = Time::Delta();
  // With 0.31 units left and a frame of 0.1 s, the speed drops from 3.5 to 3.1. A frame of zero
  // length skips the division.
  if (_next == count - 1 && dt > 0) speed = std::min(speed, distance / dt);
  c->SetMovement(_desired * speed);
  _driving = true;
}

void PathFollower::WalkField(const Vec3& dest) {
  // The field replaces any plan still waiting in line.
  _pending = false;
  // Measured straight to the target, since the field gives a direction but no remaining length.
  const float distance = glm::length(Planar(dest - Feet()));
  if (distance <= WaypointRadius) {
    Halt();
    return;
  }
  _desired = _fieldDirection;
  MotionController* c = _controller.Get();
  if (!DrivesController || !c) return;
  const float dt = Time::Delta();
  c->SetMovement(_desired * (dt > 0 ? std::min(Speed, distance / dt) : Speed));
  _driving = true;
}

void PathFollower::Halt() {
  _desired = Vec3(0);
  // Zero movement is sent only once after this follower has driven, so repeated halts don't
  // overwrite movement set by others.
  if (!_driving) return;
  _driving = false;
  if (MotionController* c = _controller.Get()) c->SetMovement(Vec3(0));
}

} // namespace framework
