/*
 * Drives a fading or sliding panel through show and hide, stepping time and checking alpha,
 * position, the active flag and the listener counts. A test first calls MakeView, which builds the
 * canvas and hooks both counters to the view. Hiding flips the shown flag at once, while the
 * object stays active and the hidden listener stays quiet until the fade ends.
 */
#include "engine/ui/AnimatedView.h"

#include "UiFixture.h"
#include "engine/core/Time.h"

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
  // No frame is stepped after this, so the show has to finish inside the call.
  view->Show();
  EXPECT_TRUE(view->IsShown());
  EXPECT_FALSE(view->IsAnimating());
  EXPECT_EQ(shown, 1);
}
} // namespace
