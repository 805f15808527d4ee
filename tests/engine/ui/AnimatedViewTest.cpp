#include "engine/ui/AnimatedView.h"

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"

using namespace engine;

namespace {
class AnimatedViews : public UiFixture {
protected:
  // The panel is 400 wide on a 1080 canvas, so it rests with its left edge at (1080 - 400) / 2 =
  // 340. Listeners are added after the build, so nothing raised while building is counted.
  void MakeView(const std::string& transition, bool startHidden = false) {
    MakeCanvas("[" +
               UiNode("Panel", R"("SizeDelta": [400, 300])",
                      R"({"type": "AnimatedView", "Duration": 0.5, "Transition": ")" + transition +
                          R"(", "StartHidden": )" + (startHidden ? "true" : "false") + "}") +
               "]");
    view = At<AnimatedView>("Panel");
    view->AddShownListener([this] { ++shown; });
    view->AddHiddenListener([this] { ++hidden; });
  }
  bool Active() { return Obj("Panel")->ActiveSelf(); }
  AnimatedView* view = nullptr;
  int shown = 0;
  int hidden = 0;
};

TEST_F(AnimatedViews, ForcedHideAndShowHappenAtOnce) {
  MakeView("Fade");
  view->Hide(true);
  EXPECT_FALSE(Active());
  EXPECT_FALSE(view->IsShown());
  EXPECT_EQ(hidden, 1);
  view->Hide(true); // already hidden: nothing
  EXPECT_EQ(hidden, 1);
  view->Show(true);
  EXPECT_TRUE(Active());
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
  EXPECT_EQ(shown, 1);
}

TEST_F(AnimatedViews, FadeOutRunsForItsDurationThenDeactivates) {
  MakeView("Fade");
  view->Hide();
  EXPECT_TRUE(Active());
  EXPECT_FALSE(view->IsShown());
  StepSeconds(0.25f);
  EXPECT_TRUE(Active());
  EXPECT_GT(view->Alpha(), 0.01f);
  EXPECT_LT(view->Alpha(), 0.99f);
  EXPECT_EQ(hidden, 0);
  StepSeconds(0.3f);
  EXPECT_FALSE(Active());
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(view->Alpha(), 0);
}

TEST_F(AnimatedViews, SlideInStartsOffScreenAndArrivesWhileTheGameIsPaused) {
  MakeView("SlideFromRight", true);
  EXPECT_FALSE(Active());
  Time::SetScale(0); // a pause must not freeze the menus
  view->Show();
  EXPECT_TRUE(Active());
  canvas->Layout();
  EXPECT_GE(RectOf("Panel").min.x, 1080) << "fully off the right edge";
  StepSeconds(0.25f);
  canvas->Layout();
  const float midway = RectOf("Panel").min.x;
  EXPECT_GT(midway, 340);
  EXPECT_LT(midway, 1080);
  view->Show(); // already on its way: nothing restarts
  // Had the second Show restarted the slide, 0.3 s of the 0.5 s would leave the panel short of
  // 340.
  StepSeconds(0.3f);
  canvas->Layout();
  EXPECT_FLOAT_EQ(RectOf("Panel").min.x, 340);
  EXPECT_EQ(shown, 1);
}

TEST_F(AnimatedViews, ReversingMidwayContinuesFromWhereTheViewIs) {
  MakeView("Fade");
  view->Hide();
  StepSeconds(0.2f);
  const float before = view->Alpha();
  view->Show();
  EXPECT_FLOAT_EQ(view->Alpha(), before);
  // The way back may take no longer than the 0.2 s already spent, and the interrupted hide must
  // not notify its listeners.
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
  EXPECT_TRUE(Active());
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  // Forcing finishes an animation under way.
  view->Hide();
  StepFrames(2);
  view->Hide(true);
  EXPECT_FALSE(Active());
  EXPECT_EQ(hidden, 1);
}

TEST_F(AnimatedViews, ShowingUnderAnInactiveParentDoesNotWaitForever) {
  MakeView("Fade", true);
  root->SetActive(false);
  view->Show();
  EXPECT_TRUE(view->IsShown());
  EXPECT_FALSE(view->IsAnimating());
  EXPECT_EQ(shown, 1);
}

// A screen that waits before it comes in (the death screen waits for the fall): while it waits it
// is shown for the game's flow but neither seen nor tappable, and a forced show does not wait.
TEST_F(AnimatedViews, AShowDelayKeepsTheViewUnseenAndUntappableUntilItRunsOut) {
  MakeCanvas("[" +
             UiNode("Panel", R"("SizeDelta": [400, 300])",
                    R"({"type": "AnimatedView", "Duration": 0.5, "StartHidden": true, "ShowDelay": 0.6})",
                    UiNode("Button", R"("SizeDelta": [200, 100])", R"({"type": "UiImage"}, {"type": "UiButton"})")) +
             "]");
  view = At<AnimatedView>("Panel");
  int clicks = 0;
  At<UiButton>("Panel/Button")->AddListener([&clicks] { ++clicks; });
  Time::SetScale(0); // the wait is real time, as the view's animation is

  view->Show();
  canvas->Layout();
  const Vec2 centre = RectOf("Panel/Button").Center();
  EXPECT_TRUE(view->IsShown());
  EXPECT_TRUE(Active());
  for (float wait : {0.0f, 0.3f, 0.25f}) {
    StepSeconds(wait);
    EXPECT_TRUE(view->Waiting());
    EXPECT_FLOAT_EQ(view->Alpha(), 0);
    Tap(centre);
  }
  EXPECT_EQ(clicks, 0);
  StepSeconds(0.2f); // 0.75 s: the delay is over and the fade under way
  EXPECT_FALSE(view->Waiting());
  EXPECT_GT(view->Alpha(), 0.01f);
  EXPECT_LT(view->Alpha(), 0.99f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // Hidden during its wait it never comes in; forced it comes at once.
  view->Hide(true);
  view->Show();
  StepSeconds(0.3f);
  view->Hide();
  StepSeconds(1.5f);
  EXPECT_FALSE(Active());
  view->Show(true);
  EXPECT_FALSE(view->Waiting());
  EXPECT_FLOAT_EQ(view->Alpha(), 1);
}
} // namespace
