/*
 * Sends pointer presses and releases through a canvas with overlapping buttons and records which
 * ones report a click. The fixture builds the scene and adds a listener to both buttons that
 * appends the button's path to a shared list, so the list gives both the targets and their order.
 * A table of cases changes one thing each on a fresh scene and taps the same point, and the other
 * tests split a tap into down and up to check release elsewhere, several fingers, cancelling and
 * tints.
 */
#include "UiFixture.h"
#include "engine/ui/AnimatedView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

#include <functional>

using namespace engine;

namespace {
// Two buttons overlapping at (500, 500): "Under" first, "Top" drawn after it inside a group.
// A later sibling "Cover" (an image panel, inactive unless a case turns it on) can lie on top.
class UiTaps : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    BuildScene();
  }
  /// A fresh copy of the scene, for table cases that change it.
  void Rebuild() {
    // Destroy alone leaves the removal pending, so the flush completes it before a second canvas
    // is built. Pointers taken from the old scene are of no use afterwards, which is why cases
    // look objects up by path.
    Destroy(root);
    world->FlushDestroyed();
    clicked.clear();
    BuildScene();
  }
  void BuildScene() {
    const std::string button = R"({"type": "UiImage"}, {"type": "UiButton"})";
    MakeCanvas(
        "[" + UiNode("Under", R"("AnchoredPosition": [-40, -460], "SizeDelta": [600, 600])", button) + "," +
        UiNode("Group", R"("SizeDelta": [0, 0])", R"({"type": "UiGroup"}, {"type": "AnimatedView", "Duration": 1})",
               UiNode("Top", R"("AnchoredPosition": [-40, -460], "SizeDelta": [200, 200])", button,
                      UiNode("Caption", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
                             R"({"type": "UiLabel", "Text": "Go"})"))) +
        "," +
        R"({"name": "Cover", "active": false, "components": [{"type": "UiRect", "SizeDelta": [2000, 3000]}, {"type": "UiImage"}]})" +
        "]");
    // Capturing the name by value is fine here: it points to a string literal, which outlives the
    // listener.
    for (const char* name : {"Under", "Group/Top"})
      At<UiButton>(name)->AddListener([this, name] { clicked.push_back(name); });
  }
  std::vector<std::string> clicked;
  // With the canvas centre at (540, 960), the offset (-40, -460) puts both buttons' centres here.
  // "Top" spans 400 to 600 and "Under" 200 to 800 on both axes.
  const Vec2 overlap{500, 500};
};

struct TapCase {
  const char* name;
  std::function<void(UiTaps&)> change;
  std::vector<std::string> clicked;
  // Separate from the clicks: a blocked tap clicks nothing, yet the UI still takes it and the game
  // must not see it.
  bool uiTookThePointer = true;
};

// Spelled out here so each case reads as a sentence.
void Nothing(UiTaps&) {}

TEST_F(UiTaps, TopmostInteractableElementGetsTheTap) {
  const TapCase cases[] = {
      {"the later sibling is on top", Nothing, {"Group/Top"}},
      {"the label on the button lets the tap through to it",
       [](UiTaps& t) { ASSERT_FALSE(t.At<UiLabel>("Group/Top/Caption")->RaycastTarget); },
       {"Group/Top"}},
      {"a hidden button is not there", [](UiTaps& t) { t.Obj("Group/Top")->SetActive(false); }, {"Under"}},
      {"a disabled button component is not there",
       [](UiTaps& t) {
         t.At<UiButton>("Group/Top")->SetEnabled(false);
         // An enabled image can stop a tap by itself, as the "Cover" case shows, so it is switched
         // off along with the button.
         t.At<UiImage>("Group/Top")->SetEnabled(false);
       },
       {"Under"}},
      {"a non-interactable button takes the tap and does nothing",
       [](UiTaps& t) { t.At<UiButton>("Group/Top")->Interactable = false; },
       {}},
      {"a group that lets pointers through uncovers what lies beneath",
       [](UiTaps& t) { t.At<UiGroup>("Group")->BlocksRaycasts = false; },
       {"Under"}},
      {"a non-interactable group stops the tap at its button",
       [](UiTaps& t) { t.At<UiGroup>("Group")->Interactable = false; },
       {}},
      {"an invisible group still blocks", [](UiTaps& t) { t.At<UiGroup>("Group")->Alpha = 0; }, {"Group/Top"}},
      {"a panel in front blocks every button behind it", [](UiTaps& t) { t.Obj("Cover")->SetActive(true); }, {}},
      {"a view on its way out takes no taps", [](UiTaps& t) { t.At<AnimatedView>("Group")->Hide(); }, {"Under"}},
      {"the sibling order decides what is on top",
       [](UiTaps& t) { t.At<UiRect>("Under")->SetSiblingIndex(1); },
       {"Under"}},
  };
  // The change runs after the rebuild, so no case inherits another's changes.
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    c.change(*this);
    EXPECT_EQ(Tap(overlap), c.uiTookThePointer);
    EXPECT_EQ(clicked, c.clicked);
  }
}

TEST_F(UiTaps, TapsOutsideEveryElementAreLeftToTheGame) {
  EXPECT_FALSE(Tap({1000, 1800}));
  EXPECT_TRUE(clicked.empty());
}

TEST_F(UiTaps, AClickNeedsTheUpOverTheElementThatWentDown) {
  // Pointer calls take window pixels, so canvas points are converted first.
  const Vec2 down = canvas->CanvasToScreen(overlap);
  canvas->PointerDown(1, down);
  EXPECT_TRUE(At<UiButton>("Group/Top")->IsPressed());
  EXPECT_EQ(At<UiImage>("Group/Top")->StateTint, At<UiButton>("Group/Top")->PressedTint);
  // (540, 1500) is above both buttons. The release there ends the press and restores the tint, but
  // gives no click.
  canvas->PointerUp(1, canvas->CanvasToScreen({540, 1500}));
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(At<UiImage>("Group/Top")->StateTint, Vec4(1));
  // Two fingers at once: each tap is its own.
  canvas->PointerDown(1, down);
  // (300, 300) lies in "Under" but outside "Top". This finger lifts first, so "Under" is the first
  // entry in the list.
  canvas->PointerDown(2, canvas->CanvasToScreen({300, 300}));
  canvas->PointerUp(2, canvas->CanvasToScreen({300, 300}));
  canvas->PointerUp(1, down);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Under", "Group/Top"}));
}

TEST_F(UiTaps, AListenerThatHidesItsButtonIsSafeAndCancelledPressesNeverClick) {
  // This listener is added after the fixture's own, and it switches its button off while the click
  // is still being delivered.
  At<UiButton>("Group/Top")->AddListener([this] { Obj("Group/Top")->SetActive(false); });
  Tap(overlap);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Group/Top"}));
  EXPECT_FALSE(Obj("Group/Top")->ActiveSelf());
  canvas->PointerDown(4, canvas->CanvasToScreen(overlap));
  canvas->CancelPointers();
  canvas->PointerUp(4, canvas->CanvasToScreen(overlap));
  // The size is still 1 from the first tap. With "Top" hidden, the press went down on "Under", and
  // the release after the cancel must not click it.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(UiTaps, NonInteractableButtonsShowTheDisabledTintAndRefuseClicks) {
  UiButton* top = At<UiButton>("Group/Top");
  At<UiGroup>("Group")->Interactable = false;
  // The tint follows the group's state when a frame runs, not when the field is set.
  StepFrames(1);
  EXPECT_EQ(At<UiImage>("Group/Top")->StateTint, top->DisabledTint);
  EXPECT_FALSE(top->Click());
  At<UiGroup>("Group")->Interactable = true;
  StepFrames(1);
  EXPECT_EQ(At<UiImage>("Group/Top")->StateTint, Vec4(1));
  // Click reports whether it was accepted, and only this accepted call reaches the listener.
  EXPECT_TRUE(top->Click());
  EXPECT_EQ(clicked, (std::vector<std::string>{"Group/Top"}));
}
} // namespace
