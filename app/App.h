#pragma once
#include "app/RunPlan.h"

namespace app {

/// What a run exits with when its --summary-json file can't be written (checked before it starts).
inline constexpr int BadSummaryPathExitCode = 2;

/// Runs the game as the plan says; returns the process exit code.
int RunGame(const RunPlan& plan);

} // namespace app
