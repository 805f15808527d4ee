#pragma once
#include "app/Namespace.h"

namespace app {

class RunControls;

/// Puts the bot in the player's seat of the running scene, with its line in the run's summary.
class BotSeat {
public:
  static void Add(RunControls& run);
};

} // namespace app
