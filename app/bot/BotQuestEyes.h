#pragma once
#include "app/bot/BotView.h"
#include "engine/core/Handle.h"

namespace game {
class InGameEventsManager;
class SafeWithLoot;
} // namespace game

namespace app {

/// What the quest indicators tell a player, read into the bot's view: which current event is
/// nearest and which of its safes is still closed, and whether the indicators point back to camp.
class BotQuestEyes {
public:
  void Look(BotView& view);

private:
  game::InGameEventsManager* Manager();

  Ref<game::InGameEventsManager> _manager;
  /// The safe walked to: kept until it is open or its event is over, so that two safes about as
  /// far away do not take turns and leave the bot pacing between them.
  Ref<game::SafeWithLoot> _target;
  bool _searched = false;
  /// Where the live tutorial stage pointed last, and at which stage value.
  Vec3 _stagePoint{0};
  int _stageOfPoint = -1;
  bool _hasStagePoint = false;
};

} // namespace app
