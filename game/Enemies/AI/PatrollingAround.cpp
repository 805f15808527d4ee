/*
 * Runs the patrol as a loop between two callbacks. PerformAction sees that the follower has no
 * waypoint ahead, moves the marker to a new point and starts a pause; Update ends the pause and
 * sends the follower to the marker. While _waiting is set, PerformAction only holds the character
 * still, and _pauseRunning makes each pause end once. Initialization has to find the follower
 * first, because without one the enemy just stands.
 */
#include "game/Enemies/AI/PatrollingAround.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/loot/ObstacleCheck.h"
#include "framework/loot/Scatter.h"
#include "framework/nav/PathFollower.h"
#include "game/Utility/NavMeshUtility.h"

namespace game {

REGISTER_COMPONENT(PatrollingAround);

namespace {
constexpr int AvoidAttempts = 15;
}

void PatrollingAround::Configure(const Config& cfg) {
  BrainAction::Configure(cfg);
  cfg.Get("PatrollingSpeed", PatrollingSpeed);
  cfg.Get("WaitRandomTime", WaitRandomTime);
  cfg.Get("PatrollingAroundArea", PatrollingAroundArea);
  cfg.Get("AvoidObstacles", AvoidObstacles);
  cfg.Mask("AvoidObstaclesLayerMask", AvoidObstaclesLayerMask);
  cfg.Get("AvoidRadius", AvoidRadius);
}

void PatrollingAround::FindCompanions() {
  Character* c = GetInParents<Character>();
  _characterMovement = c ? c->FindAbility<MoveAbility>() : nullptr;
}

void PatrollingAround::Initialization() {
  FindCompanions();
  _characterPathfinder3D = GetInParents<PathFollower>();
  if (PathFollower* f = _characterPathfinder3D.Get())
    f->DrivesController = false; // the walk goes through the MoveAbility, at the patrol speed
  else
    LogError(StaticTypeName, "no PathFollower on the object or its parents; the enemy will not patrol.");
}

void PatrollingAround::OnEnterState() {
  // Looked up again at each entry, so the speed below goes to the move ability the character has
  // now.
  FindCompanions();
  _waiting = false;
  // The centre must be stored before FindNextPoint, which draws around it.
  _pointAround = GetTransform().Position();
  SceneObject& target = Marker();
  target.GetTransform().SetPosition(FindNextPoint());
  if (MoveAbility* m = _characterMovement.Get()) m->MovementSpeed = PatrollingSpeed;
}

void PatrollingAround::PerformAction() {
  PathFollower* follower = _characterPathfinder3D.Get();
  MoveAbility* move = _characterMovement.Get();
  if (_waiting || !follower) {
    if (move) move->SetMovement(Vec3(0));
    return;
  }
  // An index of zero or less is taken as no walk in progress. If that is so right after entry, the
  // patrol opens with a pause and the point drawn on entry is replaced.
  if (follower->NextWaypointIndex() <= 0) {
    if (SceneObject* t = _target.Get()) t->GetTransform().SetPosition(FindNextPoint());
    WaitAndGo();
  }
  // WaitAndGo may just have set the flag; calling Move then would give back the destination it
  // cleared.
  if (!_waiting) Move();
  // While walking, the move ability takes its direction from the follower.
  if (move) move->SetMovement(Vec3(0));
}

void PatrollingAround::Move() {
  if (PathFollower* f = _characterPathfinder3D.Get()) {
    SceneObject* t = _target.Get();
    f->SetDestination(t ? &t->GetTransform() : nullptr);
  }
}

// The pause stands in for a timed routine: the walk resumes once the drawn time has passed.
void PatrollingAround::WaitAndGo() {
  _waiting = true;
  // Standing still for the whole pause, however the follower would re-plan to the moved marker.
  if (PathFollower* f = _characterPathfinder3D.Get()) f->ClearDestination();
  // With game time 10 and a drawn wait of 2.5, the walk resumes at 12.5.
  _pauseEndsAt = Time::GameTime() + Rng::Main().Range(WaitRandomTime.x, WaitRandomTime.y);
  _pauseRunning = true;
}

void PatrollingAround::Update() {
  // The small margin absorbs rounding in the summed time, so 12.4999995 already counts as 12.5.
  if (_pauseRunning && Time::GameTime() + 1e-6 >= _pauseEndsAt) FinishWait();
}

void PatrollingAround::FinishWait() {
  _pauseRunning = false;
  // The pause cleared the destination, so it has to be set again before PerformAction resumes
  // judging the follower's progress.
  Move();
  _waiting = false;
}

void PatrollingAround::OnExitState() {
  if (PathFollower* f = _characterPathfinder3D.Get()) f->ClearDestination();
  if (MoveAbility* m = _characterMovement.Get()) {
    m->SetMovement(Vec3(0));
    m->ResetSpeed();
  }
  // Keeps Update from finishing a pending pause after the patrol has ended.
  _pauseRunning = false;
  if (SceneObject* m = _marker.Get()) m->SetActive(false);
  _target = nullptr;
}

// One marker per action, switched on at every entry and off at every exit: entering and leaving
// the patrol creates and destroys nothing.
SceneObject& PatrollingAround::Marker() {
  SceneObject* m = _marker.Get();
  if (!m) {
    m = &World::Current()->GetScene().Create("Patrolling Target", Object().Parent());
    _marker = m;
  } else if (m->Parent() != Object().Parent()) {
    // The enemy may have been moved under another parent since the last patrol; the marker follows
    // it there.
    m->SetParent(Object().Parent(), true);
  }
  m->SetActive(true);
  _target = m;
  return *m;
}

// The marker hangs beside this object and not below it, so it has to be destroyed separately.
void PatrollingAround::OnDestroy() {
  if (SceneObject* m = _marker.Get()) Destroy(m);
}

// Without AvoidObstacles the first draw is used as it is. Otherwise a point must have a free box
// around it and be reachable from where the enemy stands now, which need not be the patrol centre.
// If all 15 draws fail, the last one is returned, so the caller gets a point in any case.
Vec3 PatrollingAround::FindNextPoint() {
  if (!AvoidObstacles) return Scatter::Point(_pointAround, PatrollingAroundArea);
  const Vec3 from = GetTransform().Position();
  Vec3 point = _pointAround;
  for (int attempt = 0; attempt < AvoidAttempts; ++attempt) {
    point = Scatter::Point(_pointAround, PatrollingAroundArea);
    if (ObstacleCheck::IsFreeBox(point, Vec3(AvoidRadius), AvoidObstaclesLayerMask) &&
        NavMeshUtility::CanBeReachedOnNavmesh(from, point))
      return point;
  }
  return point;
}

} // namespace game
