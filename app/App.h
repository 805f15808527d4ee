#pragma once
#include "app/AppOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace app {

/// Parses the command line and runs the game; returns the process exit code.
int RunApp(int argc, char** argv);

/// The hooks the game layers hang into a run.
class App {
public:
  using PauseHandler = std::function<void(bool paused)>;

  /// Replaces what Esc and focus loss do (default: time scale 0, restored on resume).
  /// A null handler restores the default.
  static void SetPauseHandler(PauseHandler handler);
  static const PauseHandler& GetPauseHandler();
  /// A sentence for the end-of-run summary (days, kills, caps...), asked once at the end.
  static void AddSummaryLine(std::function<std::string()> line);
  static const std::vector<std::function<std::string()>>& SummaryLines();
  /// Called once the start-up scene is built (the bot, analytics switches...).
  static void AddStartHook(std::function<void(const AppOptions&)> hook);
  /// Checked after every frame; the run ends when any returns true (--days, the bot's goals).
  static void AddStopCondition(std::function<bool()> condition);
  /// The options of the current run.
  static const AppOptions& Options();
  /// Forgets every hook (tests).
  static void ResetHooks();

  /// Internal, for the run itself.
  static void SetOptions(const AppOptions& o);
  static void RunStartHooks();
  static bool StopRequested();
  static bool HasStopConditions();
};

} // namespace app
