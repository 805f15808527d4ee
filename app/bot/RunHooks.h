#pragma once
#include "app/Namespace.h"

namespace app {

struct AppOptions;

/// Hangs the run's pieces into the app's hooks: analytics to "analytics.jsonl" unless
/// `--no-analytics`, the run's statistics for the summary, the `--days` stop and the bot.
/// Call once before RunApp.
class RunHooks {
public:
  static void Install();
  /// Whether a run with these options is played by the bot: asked for, or a run without a
  /// display that did not ask to be headless on its own.
  static bool BotWanted(const AppOptions& options);
  /// Adds the bot to the running scene.
  static void AddBot();
};

} // namespace app
