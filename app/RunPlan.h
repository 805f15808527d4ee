#pragma once
#include "app/AppOptions.h"
#include "app/RunControls.h"

#include <functional>
#include <vector>

namespace app {

/// What one run does, decided from its options before anything starts.
struct RunPlan {
  AppOptions options;
  /// No window: asked for, or there is no display to open one on.
  bool headless = false;
  /// Analytics lines go to the data folder's file (off with --no-analytics).
  bool analytics = true;
  /// The run ends once the player record has advanced this many days (0: no limit).
  int days = 0;
  /// The bot plays: asked for, or a run without a display that did not ask to be headless.
  bool bot = false;
  /// More steps once the start-up scene is built, after the run's own (tests, tools).
  std::vector<std::function<void(RunControls&)>> extraStart;

  static RunPlan From(const AppOptions& options);
  /// Whether a display to open a window on is named in the environment.
  static bool DisplayPresent();
};

} // namespace app
