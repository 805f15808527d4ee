#pragma once
#include "../../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Managers/InGameEventsManager.h"
#include "game/Managers/InGameEventsManagerEvent.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class LevelEvent;
class SafeWithLoot;

/// Every InGameEventsManagerEvent raised, in order.
struct QuestNews : EventListener<InGameEventsManagerEvent> {
  std::vector<InGameEventsManagerEvent> seen;
  QuestNews() { EventBus<InGameEventsManagerEvent>::Add(this); }
  ~QuestNews() override { EventBus<InGameEventsManagerEvent>::Remove(this); }
  void OnEvent(const InGameEventsManagerEvent& e) override { seen.push_back(e); }
  int Count(InGameEventsManagerEventType type) const;
};

/// A small quest world: the gameplay manager, the inventory, a player at the origin, a camp event
/// point, and an events manager (the shipped quest types and indicator) whose children are the
/// given events. Random events are made of shipped safes.
class QuestTest : public GameTest {
public:
  /// A random event at `position` with one safe per offset (relative to it), needing `gates`.
  static nlohmann::json RandomEvent(const std::string& name, Vec3 position, std::vector<Vec3> safes,
                                    const std::vector<int>& gates = {});
  static nlohmann::json RefillEvent() { return {{"name", "Refill"}, {"components", {{{"type", "NeedRefillEvent"}}}}}; }
  static nlohmann::json TutorialStage(const std::string& name, const std::string& type = "TutorialStage1");

  /// Assets from a private copy of the shipped ones, so that a test can change some with PutAsset.
  void UseCopyOfAssets();
  /// Builds the world with these events under the manager, tutorial over unless `stage` says.
  void StartWorld(const nlohmann::json& events, int stage = 5, const nlohmann::json& managerFields = {});

  InGameEventsManager* Manager() const { return manager; }
  LevelEvent* Event(const std::string& name) const;
  SafeWithLoot* Safe(const std::string& eventName, int index) const;
  /// Ids of the current events, in order.
  std::vector<int> CurrentIds() const;
  /// Indicator objects under the player that are switched on.
  int ActiveIndicatorsOnPlayer() const;
  /// Of those, the ones whose sprite is shown.
  int ShownIndicatorsOnPlayer() const;

  InGameEventsManager* manager = nullptr;
  SceneObject* player = nullptr;
  QuestNews news;
};

} // namespace game
