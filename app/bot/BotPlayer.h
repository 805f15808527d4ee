#pragma once
#include "app/bot/BotBrain.h"
#include "app/bot/BotEyes.h"
#include "app/bot/BotHands.h"
#include "app/bot/BotPath.h"
#include "app/bot/BotSpender.h"
#include "engine/scene/Component.h"

namespace app {

/// The built-in player: every frame it looks at the game (BotEyes), decides (BotBrain) and acts
/// through the joystick and taps only (BotHands), as a person holding the phone would.
class BotPlayer : public Component {
  SCRAPDAYS_COMPONENT(BotPlayer)
public:
  explicit BotPlayer(const BotSettings& settings = {});

  void Update() override;
  void OnDisable() override;

  const BotBrain& Brain() const { return _brain; }
  const BotView& View() const { return _view; }
  const BotHands& Hands() const { return _hands; }
  const BotSpender& Spender() const { return _spender; }

private:
  void Act(const BotIntent& intent);
  void WatchDay();

  BotBrain _brain;
  BotSpender _spender;
  /// The last tap was the spender's.
  bool _spenderTapped = false;
  BotEyes _eyes;
  BotHands _hands;
  BotPath _path;
  BotView _view;
  BotState _reported = BotState::Roam;
  int _watchedDay = -1;
  double _dayStart = 0;
  bool _dayWarned = false;
};

} // namespace app
