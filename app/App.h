#pragma once
#include "app/RunPlan.h"

namespace app {

/// Runs the game as the plan says; returns the process exit code.
int RunGame(const RunPlan& plan);

} // namespace app
