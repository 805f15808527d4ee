/*
 * Settles how a run behaves from its options and the environment.
 */
#include "app/RunPlan.h"

#include <cstdlib>

namespace app {

RunPlan RunPlan::From(const AppOptions& options) {
  RunPlan plan;
  plan.options = options;
  const bool display = DisplayPresent();
  plan.headless = options.headless || !display;
  plan.analytics = !options.noAnalytics;
  plan.days = options.days;
  // Without a display the bot plays, unless headless was asked for and bot was not.
  plan.bot = options.bot || (!options.headless && !display);
  return plan;
}

bool RunPlan::DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as no display.
  return (x && *x) || (wl && *wl);
}

} // namespace app
