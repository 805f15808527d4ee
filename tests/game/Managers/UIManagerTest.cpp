/*
 * Checks how UIManager maps world points onto the canvas, creates templates under it and answers
 * when a reference leads nowhere. Most tests get their scene from MakeManager and then query the
 * manager. With no canvas or caps HUD the same queries give null or zero instead of failing.
 */
#include "game/Managers/UIManager.h"

#include "../GameTest.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "game/UI/BottleCapsUI.h"
#include "game/UI/UIViewWrapper.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class UIManagerTest : public GameTest {
protected:
  // The manager names "/Canvas" in both cases, so passing false leaves it with a reference that
  // finds nothing. The canvas is built before the manager that refers to it, and one frame is
  // stepped before the manager is handed out.
  UIManager* MakeManager(bool withCanvas) {
    Build(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 60}]})");
    if (withCanvas) Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}]})");
    Build(R"({"name": "UI", "components": [{"type": "UIManager", "_canvas": "/Canvas"}]})");
    StepFrames(1);
    return UIManager::Instance();
  }
};
} // namespace

TEST_F(UIManagerTest, CanvasPositionIsRelativeToTheCentreWithYUp) {
  UIManager* ui = MakeManager(true);
  ASSERT_NE(ui, nullptr);
  // A point straight ahead of the camera lands on the canvas origin, so positions count from the
  // centre and not from a corner.
  EXPECT_EQ(ui->GetCanvasPosition(Vec3(0, 0, 10)), Vec3(0, 0, 0));

  auto* canvas = Find<UiCanvas>();
  const Vec2 size = canvas->Bounds().Size();
  Camera* cam = Camera::Main();
  // A point that projects onto the top-right quarter lands right of and above the centre, in proportion.
  const Vec3 world(2, 3, 10);
  const Vec3 s = cam->WorldToScreen(world);
  const Vec3 p = ui->GetCanvasPosition(world);
  EXPECT_GT(p.x, 0);
  EXPECT_GT(p.y, 0);
  // Screen y grows downwards and canvas y upwards, hence the swapped terms for y. A point at 3/4
  // of the screen width and 1/4 of its height gives +0.25 of the canvas width and +0.25 of its
  // height.
  EXPECT_NEAR(p.x, (s.x / cam->ScreenSize().x - 0.5f) * size.x, 1e-3);
  EXPECT_NEAR(p.y, (0.5f - s.y / cam->ScreenSize().y) * size.y, 1e-3);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(ui->GetScreenPosition(world), s);
}

TEST_F(UIManagerTest, InstantiatesUnderTheCanvasOrAtTheRoot) {
  UIManager* ui = MakeManager(true);
  auto* button = ui->InstantiateInCanvas<UiButton>("ui/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Object().Parent(), &Find<UiCanvas>()->Object());
  EXPECT_EQ(ui->GetCanvasTransform(), &Find<UiCanvas>()->GetTransform());
  // An unknown template gives null and an error with its name, so callers have to check the
  // result.
  EXPECT_EQ(ui->InstantiateInCanvas("NoSuchTemplate"), nullptr);
  EXPECT_GE(log->Count(LogLevel::Error, "NoSuchTemplate"), 1);
}

TEST_F(UIManagerTest, WithoutCanvasTemplatesGoToTheRootAndPositionsAreZero) {
  UIManager* ui = MakeManager(false);
  SceneObject* obj = ui->InstantiateInCanvas("ui/Button");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->Parent(), nullptr);
  EXPECT_EQ(ui->GetCanvasTransform(), nullptr);
  EXPECT_EQ(ui->GetCanvasPosition(Vec3(1, 1, 10)), Vec3(0));
}

TEST_F(UIManagerTest, UnsetViewsAreOneErrorEachAndCheatsShowThemselvesAtStart) {
  Build(R"({"name": "Cheats", "components": [{"type": "AnimatedView", "StartHidden": true, "Duration": 0},
                                             {"type": "UIViewWrapper"}]})");
  // Covers three kinds of reference: `_cheatsUI` finds its object, `_fade` names one that does not
  // exist, and `_questHelper` is left out. The errors are counted before any frame is stepped, so
  // they have to come from building the manager.
  Build(R"({"name": "UI", "components": [{"type": "UIManager", "_cheatsUI": "/Cheats", "_fade": "/Missing"}]})");
  EXPECT_EQ(log->Count(LogLevel::Error, "'_questHelper': is not set"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'_fade'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'_cheatsUI'"), 0);
  StepFrames(1);
  UIManager* ui = UIManager::Instance();
  EXPECT_EQ(ui->Fade(), nullptr);
  // The view was built with StartHidden, so being shown after one frame is the manager's doing.
  EXPECT_TRUE(Find<UIViewWrapper>()->IsShown());
}

TEST_F(UIManagerTest, FlyingCapsAimAtTheCapsHudOrNowhere) {
  UIManager* ui = MakeManager(true);
  EXPECT_EQ(ui->GetBootleCapUIPositionAncoredPosition(), Vec2(0));
  EXPECT_EQ(ui->GetBottleCapsUIParticlesParent(), nullptr);
  auto* caps = ui->InstantiateInCanvas<BottleCapsUI>("ui/BottleCaps");
  ASSERT_NE(caps, nullptr);
  // Unequal values with a negative y would reveal swapped axes or a flipped sign.
  caps->_bottleCapsParticlesPosition->AnchoredPosition = Vec2(12, -34);
  ui->_currentCurrencyUI = caps;
  EXPECT_EQ(ui->GetBootleCapUIPositionAncoredPosition(), Vec2(12, -34));
  EXPECT_EQ(ui->GetBottleCapsUIParticlesParent(), caps->GetBottleCapsParent());
  EXPECT_NE(ui->GetBottleCapsUIParticlesParent(), nullptr);
}
