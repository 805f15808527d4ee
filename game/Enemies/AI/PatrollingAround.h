#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Layers.h"
#include "framework/ai/BrainAction.h"
#include "framework/loot/ScatterSettings.h"
#include "game/Base/Namespace.h"

namespace framework {
class MoveAbility;
class PathFollower;
} // namespace framework
namespace engine {
class SceneObject;
} // namespace engine

namespace game {

/// Wanders around the spot where the state was entered: walks to a random reachable point nearby,
/// waits a random time, picks the next point, and so on. The point is marked by an object named
/// "Patrolling Target" beside the enemy (a child of the action's parent) that the path follower
/// walks to; it is on from entering the state to leaving it. The action keeps its one marker
/// (switched off between patrols) rather than making a new one at every entry.
///
/// The character's MoveAbility walks the PathFollower's path at the patrol speed. The pause is timed
/// by the action itself in game time (no routine per pause, so patrols allocate nothing).
class PatrollingAround : public BrainAction {
  SCRAPDAYS_COMPONENT(PatrollingAround)
public:
  /// Movement speed set on the character while patrolling, units per second.
  float PatrollingSpeed = 1;
  /// Range (min, max) of the pause before each walk, game seconds; both ends can be drawn.
  Vec2 WaitRandomTime{1, 3};
  /// Where points are drawn around the patrol centre (shape, radii or box, plane).
  ScatterSettings PatrollingAroundArea;
  /// Test candidate points against obstacles and reachability.
  bool AvoidObstacles = false;
  /// Layers whose colliders block a point. JSON: layer names or a mask.
  LayerMask AvoidObstaclesLayerMask = 0;
  /// Half-size of the box tested for obstacles at a point, units.
  float AvoidRadius = 0;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void OnEnterState() override;
  void PerformAction() override;
  void OnExitState() override;
  void Update() override;
  void OnDestroy() override;

  /// The patrol centre: where the enemy stood when it entered the state.
  const Vec3& PointAround() const { return _pointAround; }
  /// The marker of the current point, or null outside the state.
  SceneObject* Target() const { return _target.Get(); }
  bool Waiting() const { return _waiting; }

protected:
  /// Points the path follower at the target.
  virtual void Move();

private:
  Vec3 FindNextPoint();
  void WaitAndGo();
  void FinishWait();
  void FindCompanions();
  SceneObject& Marker();

  Vec3 _pointAround{0};
  Ref<MoveAbility> _characterMovement;
  Ref<PathFollower> _characterPathfinder3D;
  Ref<SceneObject> _target;
  Ref<SceneObject> _marker;
  bool _waiting = false;
  bool _pauseRunning = false;
  double _pauseEndsAt = 0;
};

} // namespace game
