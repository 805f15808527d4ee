/*
 * Checks a wrapper that keeps its own shown flag and passes show and hide on to an AnimatedView of
 * the same object. The flag, not the view's real state, decides whether a call is passed on, so
 * the tests drive the two apart on purpose.
 */
#include "game/UI/UIViewWrapper.h"

#include "../GameTest.h"

using namespace engine;
using namespace framework;
using namespace game;

using UIViewWrapperTest = GameTest;

namespace {
// A duration of 0 leaves no animation to wait for, so the flag test needs no time steps.
const char* kPanel = R"({"name":"Panel","components":[
  {"type":"AnimatedView","StartHidden":true,"Duration":0},
  {"type":"UIViewWrapper"}]})";
}

TEST_F(UIViewWrapperTest, FlagDecidesWhetherTheViewIsTold) {
  SceneObject* panel = Build(kPanel);
  auto* wrapper = panel->Get<UIViewWrapper>();
  auto* view = panel->Get<AnimatedView>();
  ASSERT_TRUE(wrapper && view);
  EXPECT_FALSE(wrapper->IsShown());
  EXPECT_EQ(wrapper->GetUIView(), view);

  wrapper->ShowView(true);
  EXPECT_TRUE(wrapper->IsShown());
  EXPECT_TRUE(view->IsShown());
  EXPECT_TRUE(panel->ActiveSelf());

  // Someone else hid the view: a second ShowView on a shown wrapper must not show it again.
  view->Hide(true);
  wrapper->ShowView(true);
  EXPECT_FALSE(view->IsShown());

  wrapper->HideView(true);
  EXPECT_FALSE(wrapper->IsShown());
  // A hidden wrapper ignores HideView even when its view is visible.
  view->Show(true);
  wrapper->HideView(true);
  EXPECT_TRUE(view->IsShown());
}

TEST_F(UIViewWrapperTest, AnimatedShowRunsTheViewsAnimation) {
  // With UnscaledTime off the animation follows game time, which StepSeconds advances; 0.4 s is
  // enough for its 0.3 s.
  SceneObject* panel = Build(R"({"name":"Panel","components":[
    {"type":"AnimatedView","StartHidden":true,"Duration":0.3,"UnscaledTime":false},
    {"type":"UIViewWrapper"}]})");
  auto* wrapper = panel->Get<UIViewWrapper>();
  auto* view = panel->Get<AnimatedView>();
  wrapper->ShowView(false);
  EXPECT_TRUE(view->IsAnimating());
  StepSeconds(0.4f);
  EXPECT_FALSE(view->IsAnimating());
  EXPECT_FLOAT_EQ(view->Visibility(), 1);
  wrapper->HideView(false);
  StepSeconds(0.4f);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UIViewWrapperTest, MissingViewIsOneErrorAndTheFlagStillMoves) {
  SceneObject* panel = Build(R"({"name":"Bare","components":[{"type":"UIViewWrapper"}]})");
  auto* wrapper = panel->Get<UIViewWrapper>();
  wrapper->ShowView(false);
  wrapper->HideView(false);
  // The third call again changes the flag and needs the view, yet the error must not be repeated.
  wrapper->ShowView(false);
  EXPECT_TRUE(wrapper->IsShown());
  EXPECT_EQ(log->Count(LogLevel::Error, "_uiView"), 1);
  // The one message has to name the object as well as the field.
  EXPECT_EQ(log->Count(LogLevel::Error, "Bare"), 1);
}
