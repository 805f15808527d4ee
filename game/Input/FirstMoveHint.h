#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace engine {
class OnScreenJoystick;
} // namespace engine

namespace game {

/// The short hint by the joystick's resting place that tells a new player how to move. It shows
/// while the tutorial runs and the joystick has not yet been moved in this game, goes at the
/// first move (drag, keys or stick, all of which steer the joystick) and never comes back in the
/// run; once the tutorial is over it is never shown. It steps aside while the death screen is up.
class FirstMoveHint : public Component {
  SCRAPDAYS_COMPONENT(FirstMoveHint)
public:
  /// The object shown and hidden (the hint's panel and text).
  Ref<SceneObject> _hint;

  /// From this tutorial stage on the hint is never shown.
  static constexpr int TutorialOverStage = 5;

  void Configure(const Config& cfg) override;
  void Update() override;

  bool Dismissed() const { return _dismissed; }

private:
  void SetShown(bool shown);

  Ref<OnScreenJoystick> _joystick;
  bool _dismissed = false;
};

} // namespace game
