#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/nav/NavFlowField.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <vector>

namespace engine {

class MotionController;
class NavMesh;
class PhysicsWorld;
class SceneObject;

/// Moves the walking controllers marked as navigation agents over the navigation mesh instead of
/// by capsule sweeps: each frame (after the collision world's own controller step) every agent
/// walks by its requested movement along the mesh surface, stands at the mesh's height, and is
/// kept apart from the other agents and from the other controllers (the player) by separation
/// over a uniform grid rebuilt every step. The mesh leaves walls and props out, so agents never
/// walk into them. An agent the mesh doesn't reach walks by sweeps as before.
///
/// It also keeps one flow field toward one goal (the first target a follower asks for), rebuilt
/// over a few frames whenever the goal moves to another polygon. Nothing allocates in steady play.
class NavCrowd : public WorldSystem {
public:
  /// Agents and controllers this far apart in height are on different floors and don't push.
  static constexpr float kFloorGap = 1.5f;

  NavCrowd();
  ~NavCrowd() override;

  /// The current world's crowd, added on first use; null without a world.
  static NavCrowd* Get();
  static NavCrowd* Find();

  void LateStep(float gameDt, float realDt) override;
  void Shutdown() override;

  /// Off: every agent walks by sweeps again (the comparison path for benchmarks).
  void SetEnabled(bool on);
  bool Enabled() const { return _enabled; }
  /// Passes of separation per step.
  void SetSeparationPasses(int passes) { _passes = passes < 0 ? 0 : passes; }
  /// Polygons the flow field settles per frame while it is rebuilt.
  void SetFieldPolygonsPerFrame(int polygons) { _fieldBudget = polygons < 1 ? 1 : polygons; }

  /// The field follows `goal` from now on, unless it follows another live goal already. Returns
  /// whether the field follows `goal`.
  bool ClaimGoal(SceneObject& goal);
  /// The field goes to `goal` (null: no field).
  void SetGoal(SceneObject* goal);
  SceneObject* Goal() const { return _goal.Get(); }
  const NavFlowField& Field() const { return _field; }
  /// Builds the field for the goal now rather than over frames (tests, scene load).
  void BuildFieldNow();
  /// The way to walk from `position` (on `poly`, 0 to look it up) toward the field's goal, when
  /// `goal` is the field's goal and the field reaches there.
  bool FieldDirection(const SceneObject& goal, const Vec3& position, uint64_t poly, float clearance, Vec3& out) const;

  int AgentCount() const { return _agentCount; }

private:
  struct Agent {
    MotionController* controller;
    Vec3 start;
    Vec3 position;
    Vec3 push;
    uint64_t poly;
    float radius;
    int layer;
    bool fixed;        ///< a controller that isn't an agent: it pushes but isn't pushed
    bool fresh;        ///< put on the mesh this frame, after its own step walked it
    uint32_t layerBit; ///< its layer's bit (0 for a layer out of range: it collides with all)
    uint32_t collides; ///< the layers it collides with
  };
  /// What a neighbour search reads of an agent, copied into the grid in bucket order: the search
  /// walks these side by side instead of reaching all over the agents.
  struct Near {
    Vec3 position;
    float radius;
    uint32_t layerBit;
    int index;
    bool fixed;
  };
  void StepField(const NavMesh& mesh);
  void Gather(const NavMesh& mesh, PhysicsWorld& physics, float dt);
  bool Adopt(const NavMesh& mesh, MotionController& mc, Agent& a) const;
  void Walk(const NavMesh& mesh, float dt);
  /// Calls f(neighbour, unit planar direction from it to agent i, overlap) for every agent or
  /// controller within the two radii plus `gap` of agent i, on its floor, on a colliding layer.
  /// Positions are those of the last BuildGrid, or of the last MovedInGrid.
  template <class F> void ForNeighbours(int i, float gap, F&& f) const;
  void BuildGrid();
  /// Agent i moved since BuildGrid: the searches see where it is now (it stays in its bucket).
  void MovedInGrid(int i);
  void Separate(const NavMesh& mesh);
  void Place(const NavMesh& mesh, float dt);
  bool MoveOnSurface(const NavMesh& mesh, Agent& a, const Vec3& to) const;
  int CellHash(int cx, int cz) const;
  int CellOf(const Vec3& p) const;
  void ReleaseAll();

  bool _enabled = true;
  int _passes = 2;
  int _fieldBudget = 2048;
  int _agentCount = 0;
  float _cellSize = 1;
  uint32_t _bucketMask = 63;
  std::vector<Agent> _agents;
  std::vector<int> _cellStart;
  std::vector<Near> _cellItems;
  std::vector<int> _itemOf; ///< agent index -> its place in _cellItems
  Ref<SceneObject> _goal;
  NavFlowField _field;
};

} // namespace engine
