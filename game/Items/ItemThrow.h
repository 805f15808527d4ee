#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"
#include "game/Base/Namespace.h"

namespace game {

/// The little hop of a dropped pick-up: the object flies to its landing point while its model
/// jumps up and comes back down.
class ItemThrow : public Component {
  SCRAPDAYS_COMPONENT(ItemThrow)
public:
  /// The visible model inside the object; it hops, the object itself flies flat.
  Ref<SceneObject> _modelTransform;
  /// Shape of the hop over its 0.4 s: rising to 1 and falling back to 0 lands the model at its
  /// starting height. Default: that shape.
  Curve _jumpCurve;
  /// Height of the hop, world units.
  float _jumpYMax = 1;

  ItemThrow();
  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnMessage(const std::string& name) override;

  /// Flies the object to `position` over 0.75 s while the model hops.
  void Throw(const Vec3& position);
  /// Stops the flight and the hop where they are.
  void Cleanup();

private:
  Vec3 _modelRestPosition{0};
};

} // namespace game
