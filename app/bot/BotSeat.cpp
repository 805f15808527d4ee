/*
 * Creates the bot in the current scene and registers a callback that words its summary line from
 * the bot's state at that time.
 */
#include "app/bot/BotSeat.h"

#include "app/RunControls.h"
#include "app/bot/BotPlayer.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace app {

void BotSeat::Add(RunControls& run) {
  SceneObject& holder = World::Current()->GetScene().Create("Bot");
  BotPlayer& bot = holder.Add<BotPlayer>();
  // Holds a handle, not the reference: once the bot is gone, Get gives null and the text is empty.
  run.AddSummaryLine([ref = Ref<BotPlayer>(&bot)] {
    const BotPlayer* b = ref.Get();
    return b ? fmt::format("Bot: {} continue taps, ended in state {}.", b->Brain().Confirms(),
                           BotStateName(b->Brain().State()))
             : std::string();
  });
  Log::Info("The bot plays this run.");
}

} // namespace app
