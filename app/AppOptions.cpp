/*
 * Turns the command line into an AppOptions. Each option is bound to a field by reference, so
 * parsing writes straight into the caller's struct and an option that isn't given leaves that
 * field's default standing. Checks attached to some options reject bad values during the parse,
 * before the run sees them.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

int ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App cli{"Scrapdays: a top-down survival action game."};
  uint64_t seed = 0;
  cli.add_flag("--headless", o.headless, "Run without a window (the bot plays)");
  cli.add_flag("--bot", o.bot, "Let the built-in bot play");
  cli.add_option("--days", o.days, "Stop after N in-game days")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time (real time while paused)")
      ->check(CLI::NonNegativeNumber);
  // Parsed into a local because the field is optional: it is set only after the parse, and only if
  // the option was given.
  auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random numbers");
  cli.add_option("--data-dir", o.dataDir, "Folder for saves and analytics");
  cli.add_option("--assets", o.assets, "Folder of the game's assets (default: the installed ones)");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  cli.add_flag("--no-analytics", o.noAnalytics, "Write no analytics events");
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  cli.add_option("--scene", o.scene, "Scene to start with");
  cli.add_option("--script", o.script, "Drive the run from an input script (JSON)");
  cli.add_option("--record", o.record, "Record a windowed run as an input script");
  cli.add_option("--trace", o.trace, "Write a JSON-lines trace of the run");
  cli.add_option("--summary-json", o.summaryJson, "Write the end-of-run summary to this JSON file");
  cli.add_flag("--wave", o.wave, "Throw a wave of pursuing enemies a second into the run (also F5)");
  cli.add_option("--audio", o.audio, "Sound output: device, null or wave:FILE (default: device, null when headless)");
  cli.add_flag("--cheats", o.cheats, "Show the cheats screen (reset saves, add caps)");
  // 0 is refused here, so it can only mean that the option was absent.
  cli.add_option("--wave-size", o.waveSize, "Enemies in each wave (--wave, F5) instead of the scene's own counts")
      ->check(CLI::Range(1, 100000));
  cli.add_option("--renderer", o.renderer, "Draw with gl or software (default: gl where a context can be made)")
      ->check(CLI::IsMember({"gl", "software"}));
  // An empty string accepts the value, other text is the error shown. "1080x1920" reads as 1080,
  // 'x', 1920 and passes; "1080" fills one item of three and fails. OpenWindow scans the text
  // again without checking the result.
  cli.add_option("--window-size", o.windowSize, "Window size in pixels, e.g. 1080x1920")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        char x = 0;
        return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0 && w <= 16384 &&
                       h <= 16384
                   ? std::string()
                   : std::string("expected WIDTHxHEIGHT, e.g. 1080x1920");
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help arrives here as an exception too; exit() prints the text and gives the code.
    return cli.exit(e);
  }
  // Tests whether --seed was given, not its value, so --seed 0 counts as a seed.
  if (*seedOpt) o.seed = seed;
  return -1;
}

} // namespace app
