/*
 * Builds rect trees from JSON text on a canvas and checks where each rect lands when the window,
 * the safe area, a row layout, a scroll or a parent changes. MakeCanvas takes the list of nodes;
 * RectOf then reads a laid-out box by its path and At fetches a component. Canvas units count up
 * from the lower left, while screen pixels count down from the top, so expected pixel values flip
 * y. After a direct change to a component or to the safe area, canvas->Layout() has to run before
 * boxes are read.
 */
#include "UiFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRowLayout.h"
#include "engine/ui/UiScroll.h"

using namespace engine;

namespace {
using UiLayout = UiFixture;

// Both anchors sit on the parent's top-right corner, so SizeDelta is the plain size and
// AnchoredPosition the offset of the pivot, which is that same corner of the rect. On 1080 x 1920
// units the box spans 860 to 1060 across and 1790 to 1890 up.
const char* CornerRect =
    R"("AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "AnchoredPosition": [-20, -30], "SizeDelta": [200, 100])";

struct WindowCase {
  int width, height;
  float scale;     // pixels per canvas unit expected
  Vec2 canvasSize; // expected canvas size in units
};

// The top-right rect keeps its margins, in canvas units and scaled pixels, whatever the window.
TEST_F(UiLayout, RectAnchoredTopRightStaysInTheCornerWhenTheWindowChanges) {
  MakeCanvas("[" + UiNode("Corner", CornerRect) + "]");
  // The scale is the smaller of width / 1080 and height / 1920, and the canvas size is the window
  // divided by it. For 1920 x 1080 that is min(1.78, 0.5625) = 0.5625, hence 1920 / 0.5625 =
  // 3413.33 units across.
  const WindowCase cases[] = {
      {1080, 1920, 1.0f, {1080, 1920}},        // the reference
      {540, 960, 0.5f, {1080, 1920}},          // the default window
      {1080, 2400, 1.0f, {1080, 2400}},        // a tall phone: width matched, extra height
      {1920, 1080, 0.5625f, {3413.33f, 1920}}, // landscape: height matched, extra width
  };
  for (const WindowCase& c : cases) {
    // The cases share the same assertions, so the trace is what tells which window failed.
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Resize(c.width, c.height);
    EXPECT_NEAR(canvas->Scale(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->Bounds().max.x, c.canvasSize.x, 0.1f);
    EXPECT_NEAR(canvas->Bounds().max.y, c.canvasSize.y, 0.1f);
    const UiBox& r = RectOf("Corner");
    EXPECT_NEAR(r.max.x, c.canvasSize.x - 20, 0.1f);
    EXPECT_NEAR(r.max.y, c.canvasSize.y - 30, 0.1f);
    EXPECT_NEAR(r.Width(), 200, 1e-3f);
    EXPECT_NEAR(r.Height(), 100, 1e-3f);
    const Vec2 topRightPixel = canvas->CanvasToScreen({r.max.x, r.max.y});
    EXPECT_NEAR(topRightPixel.x, c.width - 20 * c.scale, 0.05f);
    // Screen y grows downwards, so the top margin is the pixel y itself: 30 units give 16.875
    // pixels in the landscape case.
    EXPECT_NEAR(topRightPixel.y, 30 * c.scale, 0.05f);
  }
}

TEST_F(UiLayout, StretchedRectsFollowTheirParentWithMarginsAndNestedAnchors) {
  // Panel spans the full width and the lower half of the canvas. A negative SizeDelta shrinks it
  // around its centre pivot: -40 takes 20 from each side, which turns 0 .. 960 in height into 20
  // .. 940.
  MakeCanvas(
      "[" +
      UiNode("Panel", R"("AnchorMin": [0, 0], "AnchorMax": [1, 0.5], "SizeDelta": [-40, -40])", "",
             UiNode("Half", R"("AnchorMin": [0.5, 0], "AnchorMax": [1, 1], "Pivot": [0, 0], "SizeDelta": [0, 0])")) +
      "]");
  EXPECT_EQ(RectOf("Panel"), (UiBox{{20, 20}, {1060, 940}}));
  // Anchors are fractions of the parent's box, not of the canvas: Panel is 1040 wide, so its
  // middle is 20 + 520 = 540.
  EXPECT_EQ(RectOf("Panel/Half"), (UiBox{{540, 20}, {1060, 940}}));
  Resize(1080, 2400);
  // Half of 2400 is 1200, less the margin of 20. The width keeps its value because the scale is
  // still 1.
  EXPECT_EQ(RectOf("Panel"), (UiBox{{20, 20}, {1060, 1180}}));
}

TEST_F(UiLayout, SafeAreaInsetsKeepRectsInsideWhileFullScreenBackdropsIgnoreThem) {
  MakeCanvas(
      "[" + UiNode("Corner", CornerRect) + "," +
      UiNode("Backdrop", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0], "IgnoreSafeArea": true)") +
      "]");
  canvas->SetSafeArea(0, 100, 0, 50); // a notch on top, a gesture bar below
  canvas->Layout();
  // The insets leave 1080 x 1770 pixels. The width ratio is 1 and the height ratio about 0.922,
  // and the smaller one wins.
  const float s = 1770.0f / 1920.0f; // the safe height decides
  EXPECT_NEAR(canvas->Scale(), s, 1e-4f);
  const UiBox& corner = RectOf("Corner");
  const Vec2 cornerTopRight = canvas->CanvasToScreen(corner.max);
  // The margin is measured from the safe edge: 100 pixels of inset plus 30 scaled units, about
  // 127.7.
  EXPECT_NEAR(cornerTopRight.y, 100 + 30 * s, 0.05f);
  EXPECT_NEAR(cornerTopRight.x, 1080 - 20 * s, 0.05f);
  const UiBox& back = RectOf("Backdrop");
  // The canvas origin is the lower left of the safe area, so a box that covers the whole window
  // must reach below zero, by 50 / s or about 54 units. Its corners are therefore compared in
  // pixels.
  EXPECT_NEAR(canvas->CanvasToScreen({back.min.x, back.max.y}).x, 0, 0.01f);
  EXPECT_NEAR(canvas->CanvasToScreen({back.min.x, back.max.y}).y, 0, 0.01f);
  EXPECT_NEAR(canvas->CanvasToScreen({back.max.x, back.min.y}).y, 1920, 0.01f);
}

TEST_F(UiLayout, ScreenAndCanvasPositionsConvertBothWays) {
  MakeCanvas("[]", 540, 960);
  // The order is left, top, right, bottom. In a 540 x 960 window the safe area then starts at x =
  // 10 and ends at y = 960 - 40 = 920. The conversions below follow the new insets without a
  // Layout call.
  canvas->SetSafeArea(10, 20, 30, 40);
  EXPECT_NEAR(canvas->ScreenToCanvas({10, 920}).x, 0, 1e-4f); // lower-left of the safe area
  EXPECT_NEAR(canvas->ScreenToCanvas({10, 920}).y, 0, 1e-4f);
  // A round trip would also succeed if both directions shared one error, so the origin check above
  // and the direction check below are needed beside it.
  for (Vec2 p : {Vec2(0, 0), Vec2(123.5f, 456.25f), Vec2(1000, 1800)}) {
    const Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // Up on screen is up on the canvas.
  EXPECT_GT(canvas->ScreenToCanvas({100, 100}).y, canvas->ScreenToCanvas({100, 500}).y);
}

TEST_F(UiLayout, VerticalRowLayoutStacksActiveChildrenAndFitsItsHeight) {
  // Padding runs left, right, top, bottom, as the expected boxes show: 10 and 20 narrow the
  // children, 30 lies above the first and 40 below the last.
  const std::string row = R"({"type": "UiRowLayout", "Padding": [10, 20, 30, 40], "Spacing": 5, "FitContent": true})";
  // List has no height of its own, so FitContent supplies it, and the pivot at the top makes it
  // grow downwards. Gone is inactive and takes neither room nor spacing. The layout overrides the
  // AnchoredPosition of B.
  MakeCanvas("[" +
             UiNode("List", R"("AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 0])", row,
                    UiNode("A", R"("SizeDelta": [50, 100])") + "," +
                        R"({"name": "Gone", "active": false, "components": [{"type": "UiRect"}]},)" +
                        UiNode("B", R"("SizeDelta": [50, 80], "AnchoredPosition": [999, 999])")) +
             "]");
  EXPECT_EQ(RectOf("List"), (UiBox{{0, 1920 - 255}, {1080, 1920}})); // 30 + 100 + 5 + 80 + 40
  // Children are stretched across the list by default: the width of 50 gives way to 1080 - 10 - 20
  // = 1050, while the height stays.
  EXPECT_EQ(RectOf("List/A"), (UiBox{{10, 1920 - 130}, {1060, 1920 - 30}}));
  EXPECT_EQ(RectOf("List/B"), (UiBox{{10, 1920 - 215}, {1060, 1920 - 135}}));
  Obj("List/Gone")->SetActive(true);
  canvas->Layout();
  // Gone sets no size and comes in with a height of 100, plus one more gap of 5.
  EXPECT_EQ(RectOf("List").Height(), 255 + 100 + 5);
}

TEST_F(UiLayout, HorizontalRowLayoutCentresChildrenThatDoNotStretch) {
  const std::string row =
      R"({"type": "UiRowLayout", "Direction": "Horizontal", "Padding": [10, 0, 0, 0], "Spacing": 20, "StretchChildren": false, "ChildAlignment": "Center"})";
  MakeCanvas("[" +
             UiNode("Row", R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [600, 200])", row,
                    UiNode("A", R"("SizeDelta": [100, 100])") + "," + UiNode("B", R"("SizeDelta": [150, 60])")) +
             "]");
  // Along the row the children start at the left padding, even with Center: 10 .. 110, a gap of
  // 20, then 130 .. 280. The alignment acts across the row, where heights of 100 and 60 are
  // centred on 100.
  EXPECT_EQ(RectOf("Row/A"), (UiBox{{10, 50}, {110, 150}}));
  EXPECT_EQ(RectOf("Row/B"), (UiBox{{130, 70}, {280, 130}}));
}

// A 400 x 500 viewport in the lower-left corner over ten button rows of 100 units each. With the
// list at its top, row i spans 400 - 100 * i to 500 - 100 * i in height, so Row0 to Row4 are
// visible.
class UiScrollLayout : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    std::string rows;
    for (int i = 0; i < 10; ++i)
      rows += (i ? "," : "") + UiNode("Row" + std::to_string(i), R"("SizeDelta": [0, 100])", R"({"type": "UiButton"})");
    MakeCanvas(
        "[" +
        UiNode("View", R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [400, 500])",
               R"({"type": "UiScroll", "Content": "View/Content"})",
               UiNode("Content", R"("AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 0])",
                      R"({"type": "UiRowLayout", "FitContent": true})", rows)) +
        "]");
    scroll = At<UiScroll>("View");
  }
  UiScroll* scroll = nullptr;
};

TEST_F(UiScrollLayout, NormalizedPositionOneShowsTheTopAndZeroTheBottom) {
  // The range is what does not fit: 1000 units of content less 500 of viewport.
  EXPECT_FLOAT_EQ(scroll->ScrollRange(), 500);
  EXPECT_FLOAT_EQ(RectOf("View/Content").max.y, 500);
  EXPECT_FLOAT_EQ(RectOf("View/Content/Row0").max.y, 500);
  scroll->SetVerticalNormalizedPosition(0);
  canvas->Layout();
  EXPECT_FLOAT_EQ(RectOf("View/Content").min.y, 0);
  EXPECT_FLOAT_EQ(RectOf("View/Content/Row9").min.y, 0);
  scroll->SetVerticalNormalizedPosition(7); // clamped
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(UiScrollLayout, DraggingOverAButtonScrollsWithoutClickingIt) {
  int clicks = 0;
  At<UiButton>("View/Content/Row1")->AddListener([&] { ++clicks; });
  const Vec2 start = canvas->CanvasToScreen({200, 350}); // over Row1
  ASSERT_TRUE(canvas->PointerDown(3, start));
  canvas->PointerMove(3, start + Vec2(0, -10)); // within the threshold: still a press
  EXPECT_TRUE(At<UiButton>("View/Content/Row1")->IsPressed());
  // Past the threshold the scroll takes the pointer over and the button loses its press, so the
  // release below cannot count as a click. The window has scale 1 here, so pixels and units agree.
  canvas->PointerMove(3, start + Vec2(0, -200)); // 200 units up
  EXPECT_FALSE(At<UiButton>("View/Content/Row1")->IsPressed());
  canvas->PointerUp(3, start + Vec2(0, -200));
  EXPECT_EQ(clicks, 0);
  // The first 10 units went to the press; the drag moved the content by the rest.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 190.0f / 500, 1e-4f);
  // The content has moved up by 190, so Row1 now spans 490 .. 590 and the point at 350 falls on
  // Row3.
  Tap({200, 350});
  canvas->Layout();
  EXPECT_EQ(clicks, 0) << "the list moved: the point is over another row now";
  // Back at the top the same point is over Row1 again, which shows that the interrupted press left
  // the button usable.
  scroll->SetVerticalNormalizedPosition(1);
  canvas->Layout();
  Tap({200, 350});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollLayout, ContentOutsideTheViewportIsNotHit) {
  // The viewport now covers 600 .. 1100, so rows below it still lie on the canvas and only
  // clipping can keep them from being hit.
  At<UiRect>("View")->AnchoredPosition = {0, 600};
  canvas->Layout();
  // Row5 lies just below the viewport (600 .. 1100), where nothing else is.
  const UiBox row5 = RectOf("View/Content/Row5");
  EXPECT_EQ(row5, (UiBox{{0, 500}, {400, 600}}));
  EXPECT_EQ(canvas->HitTest(row5.Center()), nullptr);
  EXPECT_EQ(canvas->HitTest(RectOf("View/Content/Row4").Center()), At<UiButton>("View/Content/Row4"));
}

TEST_F(UiLayout, ReparentingKeepsThePlacementOnTheCanvas) {
  MakeCanvas("[" + UiNode("Counter", R"("AnchorMin": [1, 1], "AnchorMax": [1, 1], "AnchoredPosition": [-150, -100])") +
             "," + UiNode("Cap", R"("SizeDelta": [40, 40])") + "]");
  UiRect* cap = At<UiRect>("Cap");
  cap->SetPivotPosition({300, 700}); // e.g. a world point projected onto the canvas
  canvas->Layout();
  EXPECT_EQ(cap->PivotPosition(), Vec2(300, 700));
  // Counter has its centre at (930, 1820), so staying at (300, 700) takes a new offset of (-630,
  // -1120) from the new parent.
  cap->SetParentKeepingPlacement(Obj("Counter"));
  canvas->Layout();
  ASSERT_EQ(cap->Object().Parent(), Obj("Counter"));
  EXPECT_NEAR(cap->PivotPosition().x, 300, 1e-3f);
  EXPECT_NEAR(cap->PivotPosition().y, 700, 1e-3f);
  // Flying to the counter is now a move of AnchoredPosition to zero (the counter's centre).
  cap->AnchoredPosition = {0, 0};
  canvas->Layout();
  EXPECT_EQ(cap->PivotPosition(), RectOf("Counter").Center());
}

TEST_F(UiLayout, SiblingIndexReordersChildrenAndKeepsThemActive) {
  MakeCanvas("[" + UiNode("A", "") + "," + UiNode("B", "") + "," + UiNode("C", "") + "]");
  At<UiRect>("C")->SetSiblingIndex(0);
  ASSERT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(root->Child(0)->Name(), "C");
  EXPECT_EQ(root->Child(1)->Name(), "A");
  EXPECT_EQ(root->Child(2)->Name(), "B");
  // An index past the end is clamped to the last place, here 2.
  At<UiRect>("C")->SetSiblingIndex(99);
  EXPECT_EQ(root->Child(2)->Name(), "C");
  EXPECT_EQ(At<UiRect>("C")->SiblingIndex(), 2u);
  EXPECT_TRUE(At<UiRect>("C")->IsActiveAndEnabled());
}
} // namespace
