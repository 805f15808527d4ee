#pragma once
#include "app/bot/BotView.h"
#include "engine/core/Handle.h"

namespace game {
class InGameEventsManager;
}

namespace app {

/// What the quest indicators tell a player, read into the bot's view: which current event is
/// nearest and which of its safes is still closed, and whether the indicators point back to camp.
class BotQuestEyes {
public:
  void Look(BotView& view);

private:
  game::InGameEventsManager* Manager();

  Ref<game::InGameEventsManager> _manager;
  bool _searched = false;
};

} // namespace app
