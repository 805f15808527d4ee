/*
 * Checks the component that moves a new player from tutorial stage 0 to stage 5 when the game
 * loads. The tests trigger Load by hand, count the completion events it causes and read the saved
 * file back, with a second test showing that the stage stays 0 without the component.
 */
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <fstream>

using namespace engine;
using namespace game;

namespace {
struct StageCompletions : EventListener<GameEvent> {
  int count = 0;
  StageCompletions() { EventBus<GameEvent>::Add(this); }
  ~StageCompletions() override { EventBus<GameEvent>::Remove(this); }
  // The comparison adds 1 for a completion and 0 for any other event.
  void OnEvent(const GameEvent& e) override { count += e.EventName == "TutorialStageCompleted"; }
};

class TutorialStandInTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Starts each test from a fresh record, so a stage set by an earlier test cannot leak in.
    PlayerData::ResetForTests();
  }
};
} // namespace

TEST_F(TutorialStandInTest, ANewPlayerIsMovedPastTheMissingTutorialOnLoadAndItIsSaved) {
  Build(R"({"name": "Managers", "components": [{"type": "TutorialStandIn"}]})");
  PlayerData::Instance(); // start-up creates the record before the game starts
  StageCompletions completions;
  GameEvent::Trigger("Load");
  EXPECT_EQ(PlayerData::Instance().TutorialStage, 5);
  // Gates and stations that wait for a stage hear of it as from a finished tutorial stage.
  EXPECT_EQ(completions.count, 1);
  GameEvent::Trigger("Load");
  EXPECT_EQ(completions.count, 1) << "a player already past the tutorial is not announced again";
  // Gives the save time to be written before the file is read.
  StepSeconds(1);
  ASSERT_FALSE(writes.empty());
  std::ifstream in(dataDir / "Saves" / "PlayerData.playerData");
  auto saved = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(saved.value("TutorialStage", -1), 5);
}

TEST_F(TutorialStandInTest, WithoutItTheStageStaysAsLoaded) {
  PlayerData::Instance();
  GameEvent::Trigger("Load");
  EXPECT_EQ(PlayerData::Instance().TutorialStage, 0);
}
