#include "app/App.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

#include <CLI/CLI.hpp>

int RunApp(int argc, char** argv) {
  CLI::App cli{"Scrapdays"};
  float seconds = 0;
  cli.add_option("--seconds", seconds, "Game seconds to run, then exit");
  CLI11_PARSE(cli, argc, argv);
  World world;
  while (seconds <= 0 || Time::GameTime() < seconds) world.Step(1.0f / 60.0f);
  return 0;
}
