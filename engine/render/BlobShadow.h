#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class SceneObject;
class Shape;
class Transform;

/// A soft dark disc on the ground under something: put it on a child object that carries a disc
/// Shape. Every frame it sets that child flat on the ground right below the followed object and
/// shrinks it the higher the object is, so a thrown pick-up, a bobbing survivor or a tipping crate
/// keeps its shadow where the light would put it. Others can fade it (a body sinking away).
class BlobShadow : public Component {
  SCRAPDAYS_COMPONENT(BlobShadow)
public:
  /// What the shadow lies under; the parent object when not set.
  Ref<SceneObject> Follow;
  /// The point of the followed object the shadow lies under, in its local units (the middle of a
  /// body that may lie down, rather than its feet). Its height above the ground is the object's.
  Vec3 FollowPoint{0};
  /// World height of the ground the shadow lies on (just above it, so it is drawn over it).
  float GroundHeight = 0.02f;
  /// Height of the followed object above the ground at which the shadow is smallest.
  float FadeHeight = 3;
  /// Size of the shadow at FadeHeight and above, as a share of its size on the ground.
  float MinScale = 0.5f;
  /// At 0 or more the shadow takes the footprint of the followed object's shape (turned with
  /// it), this much wider on every side, and keeps its size whatever the height: the shadow of a
  /// crate or a house. Below 0 the shadow keeps its own shape's size.
  float FitMargin = -1;
  /// How far the shadow falls away from the sun per unit of the followed shape's height (a tall
  /// building casts its shadow further than a crate).
  float SunLean = 0;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void AfterUpdate() override;

  /// 1 the full shadow, 0 none; the size follows it (a body that sinks takes its shadow along).
  void SetStrength(float strength);
  float Strength() const { return _strength; }
  /// The size factor for an object `height` above the ground at full strength.
  float ScaleAt(float height) const;
  /// Puts the shadow in place now (also done every frame).
  void Place();

private:
  /// Everything Place reads: while none of it changes, the shadow already lies where Place would
  /// put it (most shadows are under buildings and props that never move).
  struct Placed {
    const SceneObject* followed = nullptr;
    const Transform* parent = nullptr;
    uint64_t followedVersion = 0;
    uint64_t ownVersion = 0;
    Vec3 followPoint{0};
    Vec3 sun{0};
    float groundHeight = 0, fadeHeight = 0, minScale = 0, fitMargin = 0, strength = 0, lean = 0;
    bool operator==(const Placed&) const = default;
  };
  Placed PlacedNow(const SceneObject& followed) const;
  void PlaceWith(const SceneObject& followed, Placed& placed);
  void Remember(Placed& placed);
  void Fit();
  float _strength = 1;
  float _lean = 0;
  Placed _placed;
  bool _hasPlaced = false;
};

} // namespace engine
