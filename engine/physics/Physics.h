#pragma once
#include "engine/core/Math.h"
#include "engine/physics/DebugShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

#include <span>
#include <vector>

namespace engine {

class Collider;

/// Queries of the current world's collision world. None of them allocates; without a collision
/// world they find nothing. Colliders count when their object's layer is in `mask`; triggers only
/// when `includeTriggers` is set. Queries see colliders as of the last physics step: objects that
/// game code moved (or put on another layer) since then are seen at their new place after the next
/// step; colliders enabled, disabled or reshaped count at once.
class Physics {
public:
  static constexpr LayerMask AllLayers = ~0u;

  /// Colliders overlapping the sphere, written into `buffer`; returns how many. When more overlap
  /// than fit, the buffer is filled (in no particular order) and its size is returned.
  static int OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> buffer, LayerMask mask,
                           bool includeTriggers = false);
  /// What OverlapEach calls for each collider, with the context it was given.
  using OverlapVisitor = void (*)(Collider&, void* context);
  /// Every collider overlapping the sphere, however many, each passed once to `visit`; returns
  /// how many. The order is the broadphase's: a caller picking one must not let it decide.
  /// `visit` runs inside the query: it may read the collision world (rays) but not change it.
  static int OverlapSphereEach(const Vec3& centre, float radius, LayerMask mask, OverlapVisitor visit, void* context,
                               bool includeTriggers = false);
  /// The same with a callable: f(Collider&).
  template <class F> static int OverlapSphereEach(const Vec3& centre, float radius, LayerMask mask, F& f) {
    return OverlapSphereEach(
        centre, radius, mask, [](Collider& c, void* context) { (*static_cast<F*>(context))(c); }, &f);
  }
  /// Colliders overlapping the box (half extents, turned by `rotation`); as OverlapSphere.
  static int OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, std::span<Collider*> buffer,
                        LayerMask mask, bool includeTriggers = false);
  /// The nearest collider along the ray within `maxDistance`. Colliders that hold the origin are
  /// not hit. `hit` is written only on a hit.
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask mask = AllLayers, bool includeTriggers = false);
  /// The first collider a sphere of `radius` meets when moved along the direction. Colliders it
  /// overlaps at the start are not hit. Reach is capped at 10,000 units.
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                         LayerMask mask = AllLayers, bool includeTriggers = false);
  /// Colliders on these two layers neither block each other nor make trigger pairs.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// Every collider in the world, for the debug overlay.
  static void DebugShapes(std::vector<DebugShape>& out);
};

} // namespace engine
