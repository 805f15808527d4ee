#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneObject;
class Shape;

/// A soft dark disc on the ground under something: put it on a child object that carries a disc
/// Shape. Every frame it sets that child flat on the ground right below the followed object and
/// shrinks it the higher the object is, so a thrown pick-up, a bobbing survivor or a tipping crate
/// keeps its shadow where the light would put it. Others can fade it (a body sinking away).
class BlobShadow : public Component {
  SCRAPDAYS_COMPONENT(BlobShadow)
public:
  /// What the shadow lies under; the parent object when not set.
  Ref<SceneObject> Follow;
  /// World height of the ground the shadow lies on (just above it, so it is drawn over it).
  float GroundHeight = 0.02f;
  /// Height of the followed object above the ground at which the shadow is smallest.
  float FadeHeight = 3;
  /// Size of the shadow at FadeHeight and above, as a share of its size on the ground.
  float MinScale = 0.5f;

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
  float _strength = 1;
};

} // namespace engine
