#pragma once
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "game/Players/PlayerDataEvent.h"

namespace game {

/// Stands in for the tutorial until the game has one: refills, enemies and loot wait for tutorial
/// stages that nothing would ever complete, so a player who has not finished the tutorial is
/// moved past it once the record has loaded. Remove it from the map when the tutorial arrives.
class TutorialStandIn : public Component, public EventListener<PlayerDataEvent> {
  SCRAPDAYS_COMPONENT(TutorialStandIn)
public:
  /// The stage that counts as "tutorial done".
  static constexpr int CompletedStage = 5;

  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const PlayerDataEvent& e) override;
};

} // namespace game
