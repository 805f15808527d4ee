/*
 * Loads shipped UI content into a test world and checks that it works as a whole. The first test
 * builds a full scene, steps a frame and draws it off screen, treating captured log lines as
 * failures. The second builds one slot template under a canvas and follows a slider's value
 * through layout to the width of its fill.
 */
#include "engine/scene/Templates.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiSlider.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <cmath>

using namespace engine;

namespace {
using SampleUi = TestWorld;

TEST_F(SampleUi, TheSampleSceneBuildsAndDrawsWithoutErrors) {
  ASSERT_TRUE(Templates::LoadScene("samples/ui"));
  StepFrames(1);
  UiCanvas* canvas = Find<UiCanvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(Find<OnScreenJoystick>(), nullptr);
  EXPECT_EQ(GetScene().FindAll<UiButton>().size(), 10u); // 7 upgrades, the close button, 2 slots
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  // A software renderer draws into the surface's memory, so no window is needed. The surface must
  // outlive it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  canvas->Draw(renderer, 540, 960);
  // Cached drawing resources have to go while their renderer still exists.
  UiCanvas::ReleaseRenderer(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  for (const LogLine& l : log->lines) ADD_FAILURE() << l.text;
  // The workbench list is longer than its viewport, so it scrolls.
  EXPECT_GT(Find<UiScroll>()->ScrollRange(), 0);
}

TEST_F(SampleUi, TheSlotTemplatesAmmoBarFollowsItsSlider) {
  SceneObject* canvasObj = Build(std::string(R"({"name": "UI", "components": [{"type": "UiCanvas"}],
                                     "children": [{"template": "ui/WeaponSlot", "name": "Slot"}]})"));
  ASSERT_NE(canvasObj, nullptr);
  auto* canvas = canvasObj->Get<UiCanvas>();
  auto* slider = canvasObj->FindPath("Slot/Ammo")->Get<UiSlider>();
  auto* fill = canvasObj->FindPath("Slot/Ammo/Fill")->Get<UiRect>();
  ASSERT_NE(slider, nullptr);
  canvas->SetScreenSize(1080, 1920);
  canvas->Layout();
  const float full = canvasObj->FindPath("Slot/Ammo")->Get<UiRect>()->Rect().Width();
  // 176 is 80% of a slot 220 wide. A zero width here would let the share checks below pass without
  // proving anything.
  ASSERT_NEAR(full, 176, 1e-3f); // 80% of the slot
  struct {
    float value, share;
  } cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {7, 1}, {-1, 0}, {std::nanf(""), 0}};
  // Out-of-range values clamp: 0.25 gives 176 * 0.25 = 44, 7 gives the full 176, and both -1 and
  // NaN give 0.
  for (auto c : cases) {
    slider->SetValue(c.value);
    // The fill's rectangle is read after a fresh layout, so the new value has reached it.
    canvas->Layout();
    EXPECT_NEAR(fill->Rect().Width(), full * c.share, 1e-3f) << c.value;
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
} // namespace
