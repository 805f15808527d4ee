#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace engine {
class UiRect;
} // namespace engine

namespace game {

/// A pointer graphic that bobs down and back up, one second each way, while it is enabled.
class TouchIndicator : public Component {
  SCRAPDAYS_COMPONENT(TouchIndicator)
public:
  /// How far the pointer bobs down, canvas units.
  float _downOffset = 0;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  Ref<UiRect> _rectTransform;
  Vec2 _initialPos{0};
};

} // namespace game
