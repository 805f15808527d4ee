#include "game/Managers/GameplayManager.h"

#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"

namespace {
struct Names : EventListener<GameEvent> {
  std::vector<std::string> seen;
  Names() { EventBus<GameEvent>::Add(this); }
  ~Names() override { EventBus<GameEvent>::Remove(this); }
  void OnEvent(const GameEvent& e) override { seen.emplace_back(e.EventName); }
};
using GameplayManagerTest = GameTest;
} // namespace

TEST_F(GameplayManagerTest, StartGameRaisesLoadWhileThePlayerIsOff) {
  SceneObject* player = Build(R"({"name": "Player", "tag": "Player", "components": [{"type": "Character"}]})");
  Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
  struct Probe : EventListener<GameEvent> {
    SceneObject* player;
    std::vector<bool> activeAtLoad;
    void OnEvent(const GameEvent& e) override {
      if (e.EventName == "Load") activeAtLoad.push_back(player->ActiveSelf());
    }
  } probe;
  probe.player = player;
  EventBus<GameEvent>::Add(&probe);
  GameplayManager::Instance()->StartGame();
  EventBus<GameEvent>::Remove(&probe);
  EXPECT_EQ(probe.activeAtLoad, std::vector<bool>{false});
  EXPECT_TRUE(player->ActiveSelf());
}

TEST_F(GameplayManagerTest, WithoutAPlayerTheGameStillLoadsAndSaysWhy) {
  Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
  Names names;
  GameplayManager::Instance()->StartGame();
  EXPECT_EQ(names.seen, std::vector<std::string>{"Load"});
  EXPECT_EQ(log->Count(LogLevel::Error, "\"Player\""), 1);
}

TEST_F(GameplayManagerTest, ResetSavesRaisesTheNamedEvent) {
  Names names;
  GameplayManager::ResetSaves();
  EXPECT_EQ(names.seen, std::vector<std::string>{"ResetSaves"});
}
