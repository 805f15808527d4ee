#pragma once
#include "app/Namespace.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// The command line of one run.
struct AppOptions {
  bool headless = false;
  bool bot = false;
  /// Stop after this many in-game days (0: no limit); counted by the game's stop condition.
  int days = 0;
  /// Stop after this many seconds of game time (0: no limit).
  double seconds = 0;
  std::optional<uint64_t> seed;
  std::string dataDir;
  /// Folder of the game's assets; empty: SCRAPDAYS_ASSETS, else the installed or source-tree one.
  std::string assets;
  std::string screenshot;
  bool noAnalytics = false;
  bool fullscreen = false;
  std::string scene = "outskirts";
  /// Input script that drives the run (replays, tests).
  std::string script;
  /// Where a windowed run writes what the person did, as an input script.
  std::string record;
  /// Where the run writes its JSON-lines trace.
  std::string trace;
  /// Where the run writes its machine-readable summary (JSON) when it ends.
  std::string summaryJson;
  /// Throw one wave of pursuing enemies a second into the run.
  bool wave = false;
  /// Where the sound goes: "device", "null" or "wave:FILE"; empty: the device for a windowed
  /// run, the null output for a headless one.
  std::string audio;
  /// Shows the cheats screen in scenes that carry one switched off.
  bool cheats = false;
  /// Enemies per wave; 0 keeps the spawner's own counts.
  int waveSize = 0;
  /// "gl" or "software"; empty: GL in a window when a context can be made, software off-screen.
  std::string renderer;
  /// Window size in pixels, as "WIDTHxHEIGHT"; empty: the default portrait window.
  std::string windowSize;
};

/// Parses argv into `out`. Returns -1 to go on, or the exit code to end with (help: 0; bad
/// options: non-zero, with the reason printed).
int ParseOptions(int argc, char** argv, AppOptions& out);

} // namespace app
