/*
 * Checks when the first-move hint is visible: shown at tutorial stage 0 until the joystick gives a
 * direction, hidden at stage 5 and while the death screen is up. Two tests build a small canvas
 * from the joystick and hint templates through Start, which sets the stage on the shared
 * PlayerData before the hint exists. The third loads a whole scene, since it needs a player to
 * kill and the UI manager's death screen.
 */
#include "../GameTest.h"
#include "engine/scene/Templates.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/health/Health.h"
#include "game/Managers/UIManager.h"
#include "game/UI/UIViewWrapper.h"
#include "game/Input/FirstMoveHint.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class FirstMoveHintTest : public GameTest {
protected:
  void Start(int stage) {
    PlayerData::Instance().TutorialStage = stage;
    Build(R"({"name": "UI", "components": [{"type": "UiCanvas"}], "children": [
      {"name": "Joystick", "template": "ui/Joystick"},
      {"name": "MoveHint", "template": "ui/MoveHint"}]})");
    joystick = Find<OnScreenJoystick>();
    hint = GetScene().Find("UI/MoveHint/Hint");
    ASSERT_TRUE(joystick && hint);
    // One frame lets the hint settle its visibility from the stage before a test looks at it.
    StepFrames(1);
  }
  OnScreenJoystick* joystick = nullptr;
  SceneObject* hint = nullptr;
};
} // namespace

TEST_F(FirstMoveHintTest, ANewPlayerSeesItUntilTheFirstMoveAndNotAgainInTheRun) {
  Start(0);
  EXPECT_TRUE(hint->ActiveSelf());
  StepSeconds(5);
  EXPECT_TRUE(hint->ActiveSelf()) << "standing still keeps it";
  joystick->SetExternalDirection(Vec2(0, 1), true);
  StepFrames(1);
  EXPECT_FALSE(hint->ActiveSelf());
  joystick->SetExternalDirection(Vec2(0), false);
  StepSeconds(2);
  EXPECT_FALSE(hint->ActiveSelf()) << "letting go does not bring it back";
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(FirstMoveHintTest, AFinishedTutorialNeverShowsIt) {
  Start(5);
  EXPECT_FALSE(hint->ActiveSelf());
  StepSeconds(2);
  EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(FirstMoveHintTest, ItStepsAsideForTheDeathScreenAndComesBackWhileTheTutorialRuns) {
  PlayerData::Instance().TutorialStage = 0;
  ASSERT_TRUE(Templates::LoadScene("outskirts"));
  StepSeconds(0.5f);
  auto* moveHint = Find<FirstMoveHint>();
  UIManager* ui = UIManager::Instance();
  ASSERT_TRUE(moveHint && moveHint->_hint && ui && ui->OnDeathUI());
  // Kept from before the kill, so every later check looks at the same object whether it is active
  // or not.
  SceneObject* shown = moveHint->_hint.Get();
  EXPECT_TRUE(shown->ActiveSelf());
  GetScene().Find("Player")->Get<Health>()->Kill();
  StepSeconds(1);
  ASSERT_TRUE(ui->OnDeathUI()->IsShown());
  EXPECT_FALSE(shown->ActiveSelf()) << "not over the death screen";
  ui->OnDeathUI()->HideView(true);
  StepFrames(1);
  EXPECT_TRUE(shown->ActiveSelf()) << "the player has still not moved";
}
