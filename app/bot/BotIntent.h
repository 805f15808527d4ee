#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/UiButton.h"

namespace app {

/// What the bot wants to do this frame; its hands turn it into player input.
struct BotIntent {
  enum class Kind {
    /// Let go of the joystick.
    Stand,
    /// Walk towards `point` (along the navigation mesh when there is one).
    WalkTo,
    /// Push the joystick along `direction` (world, on the ground), whatever is in the way.
    WalkAlong,
    /// Tap `button` once.
    Tap,
  };
  Kind kind = Kind::Stand;
  Vec3 point{0};
  Vec3 direction{0};
  Ref<UiButton> button;

  static BotIntent Stand() { return {}; }
  static BotIntent WalkTo(Vec3 p) { return {Kind::WalkTo, p, Vec3(0), {}}; }
  static BotIntent WalkAlong(Vec3 d) { return {Kind::WalkAlong, Vec3(0), d, {}}; }
  static BotIntent Tap(UiButton* b) { return {Kind::Tap, Vec3(0), Vec3(0), b}; }
};

} // namespace app
