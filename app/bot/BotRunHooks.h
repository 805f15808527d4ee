#pragma once

struct AppOptions;

/// Hangs the bot, the `--days` stop and the run's statistics into the app's hooks. Call once
/// before RunApp.
class BotRunHooks {
public:
  static void Install();
  /// Whether a run with these options is played by the bot: asked for, or a run without a
  /// display that did not ask to be headless on its own.
  static bool BotWanted(const AppOptions& options);
  /// Adds the bot to the running scene.
  static void AddBot();
};
