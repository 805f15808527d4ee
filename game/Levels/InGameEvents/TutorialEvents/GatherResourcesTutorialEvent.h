#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"

namespace game {

class LootSurvival;

/// Tutorial stage: pick something up. Showing the stage throws out the loot of its source; the
/// first change of the carried resources while it is shown completes it, wherever the resource
/// came from.
class GatherResourcesTutorialEvent : public TutorialEvent, public EventListener<ResourcesInventoryEvent> {
  SCRAPDAYS_COMPONENT(GatherResourcesTutorialEvent)
public:
  /// The loot thrown out when the stage is shown.
  Ref<LootSurvival> _loot;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const ResourcesInventoryEvent& e) override;
  void ShowEvent() override;
  SceneObject* GetEventPointTransform() override { return &Object(); }
};

} // namespace game
