/*
 * Wires a run's extras into the app through a start hook that receives the options. OnStart
 * installs the analytics sink, creates the statistics object, and adds the day limit and the bot
 * when the options call for them. The components report back through summary-line and
 * stop-condition callbacks.
 */
#include "app/bot/RunHooks.h"

#include "app/App.h"
#include "app/bot/BotPlayer.h"
#include "app/bot/DayLimit.h"
#include "app/bot/RunStats.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/sdk/FileAnalyticsSink.h"

#include <cstdlib>
#include <fmt/format.h>
#include <memory>

namespace app {

namespace {
bool DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wl && *wl);
}

void OnStart(const AppOptions& o) {
  // Replacing the sink flushes the previous run's lines.
  AnalyticsSink::Install(o.noAnalytics ? nullptr : FileAnalyticsSink::InDataDir());
  RunStats& stats = World::Current()->GetScene().Create("RunStats").Add<RunStats>();
  // The Ref is tested on each call, so a component that is gone yields an empty string instead of
  // a dangling access.
  App::AddSummaryLine([ref = Ref<RunStats>(&stats)] { return ref ? ref->Text() : std::string(); });
  if (o.days > 0) {
    DayLimit& days = stats.Object().Add<DayLimit>(o.days);
    App::AddStopCondition([ref = Ref<DayLimit>(&days)] { return ref && ref->Done(); });
  }
  if (RunHooks::BotWanted(o)) RunHooks::AddBot();
}
} // namespace

void RunHooks::Install() { App::AddStartHook(OnStart); }

// Without a display, a run with headless off gets the bot; with headless on, only o.bot adds it.
bool RunHooks::BotWanted(const AppOptions& o) { return o.bot || (!o.headless && !DisplayPresent()); }

void RunHooks::AddBot() {
  SceneObject& holder = World::Current()->GetScene().Create("Bot");
  BotPlayer& bot = holder.Add<BotPlayer>();
  App::AddSummaryLine([ref = Ref<BotPlayer>(&bot)] {
    const BotPlayer* b = ref.Get();
    return b ? fmt::format("Bot: {} continue taps, ended in state {}.", b->Brain().Confirms(),
                           BotStateName(b->Brain().State()))
             : std::string();
  });
  Log::Info("The bot plays this run.");
}

} // namespace app
