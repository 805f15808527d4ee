#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace game {

/// Runs timed routines for plain objects that are not components (the player record's save).
/// The first use creates an object named "CoroutineHandler" that survives scene loads; when the
/// runner is disabled it destroys its object, and the next use creates a new one.
class CoroutineHandler : public Component {
  SCRAPDAYS_COMPONENT(CoroutineHandler)
public:
  /// The runner, created on first use; null without a world.
  static CoroutineHandler* instance();
  /// Starts `routine` on the runner (its first step runs inside this call).
  /// Returns an empty id when there is no runner; the routine is then dropped.
  static RoutineId StartStaticCoroutine(Routine routine);

  void OnDisable() override;

private:
  static inline Ref<CoroutineHandler> _instance;
};

} // namespace game
