/*
 * Pauses the "outskirts" scene through the handler that GameplayManager supplies, and checks that
 * the overlay, the settings screen and the time scale agree. Calling it with true stops the game
 * and shows the overlay; the Resume button or a call with false plays on. SetUp lets the scene run
 * for half a second before it fetches the handler and the UI manager.
 */
#include "game/UI/PauseUi.h"

#include "../GameTest.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiButton.h"
#include "game/Managers/GameplayManager.h"
#include "game/Managers/UIManager.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class PauseUiTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Templates::LoadScene("outskirts"));
    StepSeconds(0.5f);
    pause = GameplayManager::PauseHandlerForScene();
    ASSERT_TRUE(pause);
    ui = UIManager::Instance();
    ASSERT_TRUE(ui && ui->PauseUi() && ui->SettingsUi());
  }
  bool Click(const std::string& path) { return GetScene().Find(path)->Get<UiButton>()->Click(); }
  std::function<void(bool)> pause;
  UIManager* ui = nullptr;
};
} // namespace

TEST_F(PauseUiTest, EscOrFocusLossShowsTheOverlayAndResumePlaysOn) {
  pause(true);
  EXPECT_TRUE(ui->PauseUi()->IsShown());
  EXPECT_FLOAT_EQ(Time::Scale(), 0);
  StepSeconds(0.3f); // the overlay fades in on real time
  ASSERT_TRUE(Click("ScreensUI/Screens/Pause/Panel/Resume"));
  EXPECT_FALSE(ui->PauseUi()->IsShown());
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(GameplayManager::Instance()->Paused());
}

TEST_F(PauseUiTest, SettingsFromTheOverlayStayPausedUntilClosedOrEscAgain) {
  pause(true);
  StepSeconds(0.3f);
  ASSERT_TRUE(Click("ScreensUI/Screens/Pause/Panel/Settings"));
  // Settings takes the place of the overlay without resuming: the overlay is gone, yet the time
  // scale stays 0.
  EXPECT_FALSE(ui->PauseUi()->IsShown());
  EXPECT_TRUE(ui->SettingsUi()->IsShown());
  EXPECT_FLOAT_EQ(Time::Scale(), 0);
  // Esc again closes whatever holds the game.
  pause(false);
  EXPECT_FALSE(ui->SettingsUi()->IsShown());
  // Leaving by this way must also bring back the button that opens the settings.
  EXPECT_TRUE(ui->SettingsButtonUi()->IsShown());
  EXPECT_FLOAT_EQ(Time::Scale(), 1);
}
