#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

namespace engine {
class MotionController;
} // namespace engine

namespace framework {

/// Walks a character along a navigation-mesh path to a destination: a transform it follows, or a
/// point. It drives the MotionController on its object (or a parent) at `Speed`, or, with
/// `DrivesController` off, only offers DesiredDirection() to whoever moves the character.
/// A moving destination is planned for again once it is `ReplanDistance` away from where the
/// path was planned to; plans are shared out between all followers by the PathPlanQueue.
///
/// JSON: {"type": "PathFollower", "Speed": 3.5, "WaypointRadius": 0.3, "ReplanDistance": 1,
///        "RetryDelay": 0.5, "DrivesController": true, "MaxCorners": 64, "Destination": "Goal"}
class PathFollower : public Component {
  SCRAPDAYS_COMPONENT(PathFollower)
public:
  /// Walking speed in units per second while it drives the controller; callers may change it.
  float Speed = 3.5f;
  /// Planar distance at which a corner counts as reached.
  float WaypointRadius = 0.3f;
  /// How far the destination must move from where the path was planned to before a new plan.
  float ReplanDistance = 1.0f;
  /// Seconds of game time before a plan that found nothing is tried again.
  float RetryDelay = 0.5f;
  /// Sets the controller's movement; when false only DesiredDirection() is kept up to date.
  bool DrivesController = true;
  /// Corners a path can hold; longer paths are walked as far as they go and planned again.
  int MaxCorners = 64;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void Update() override;

  /// Follows a transform (null clears the destination). The same transform again changes nothing.
  void SetDestination(Transform* target);
  /// Walks to a point. The same point again changes nothing.
  void SetDestination(const Vec3& point);
  void ClearDestination();
  bool HasDestination() const { return _hasDestination; }
  /// Index of the corner it walks to: at least 1 while walking (or while its plan waits in line),
  /// -1 once arrived, 0 without a destination or without a path.
  int NextWaypointIndex() const;
  const NavPath& Path() const { return _path; }
  bool IsPlanPending() const { return _pending; }
  /// Walking by the crowd's flow field (rather than a path of its own) since its last update.
  bool OnField() const { return _onField; }
  /// Unit planar direction it wants to walk in now; zero when standing.
  const Vec3& DesiredDirection() const { return _desired; }

  /// Plans per frame for all followers of the current world.
  static void SetPlansPerFrame(int plans);
  /// Called by the PathPlanQueue when this follower's turn comes; false when it no longer waits.
  bool RunQueuedPlan();

private:
  void RequestPlan();
  void Plan();
  bool DestinationPoint(Vec3& out) const;
  Vec3 Feet() const;
  void Walk();
  bool FollowsField();
  void WalkField(const Vec3& dest);
  void Halt();

  Ref<SceneObject> _configuredDestination;
  Ref<MotionController> _controller;
  Ref<SceneObject> _target;
  Vec3 _point{0};
  Vec3 _plannedFor{0};
  Vec3 _desired{0};
  NavPath _path;
  int _next = 0;
  double _retryAt = 0;
  bool _hasDestination = false;
  bool _followsTarget = false;
  bool _pending = false;
  bool _driving = false;
  bool _warnedNoMesh = false;
  bool _onField = false;
  Vec3 _fieldDirection{0};
};

} // namespace framework
