#include "PickupFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/ItemPickerByTimeUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A small street: ground, the survivor (the shipped template, steered by its joystick), the
// gameplay camera behind and above it, the HUD canvas, the inventory, and a scrap pick-up 5 units
// ahead with food further on.
const char* Street = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [0, -0.1, 0], "components": [
    {"type": "Shape", "shape": "box", "size": [40, 0.2, 40], "color": "#2f5a2a", "order": -10},
    {"type": "Collider", "shape": "box", "size": [40, 0.2, 40]}]},
  {"template": "player/Player", "position": [0, 0, 0]},
  {"name": "MainCamera", "tag": "MainCamera", "position": [0, 11.7, -9], "rotation": [50, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 50}]},
  {"name": "Inventory", "components": [{"type": "Inventory", "Persistent": false}]},
  {"name": "UI", "components": [{"type": "UiCanvas"}], "children": [
    {"template": "ui/Joystick"}, {"template": "ui/ResourcesPanel"}, {"template": "ui/BottleCaps"}]},
  {"template": "pickups/ScrapPickup", "name": "Scrap", "position": [0, 0, 5]},
  {"template": "pickups/FoodPickup", "name": "Food", "position": [3, 0, 12]}
]})";

class PickupScenarioTest : public PickupTest {
protected:
  void SetUp() override {
    PickupTest::SetUp();
    ASSERT_TRUE(Templates::BuildScene(nlohmann::json::parse(Street)));
    StepFrames(2);
    inventory = Find<Inventory>();
    player = GetScene().FindByTag("Player");
    joystick = Find<OnScreenJoystick>();
    scrap = GetScene().Find("Scrap")->Get<ItemPickerByTime>();
    ASSERT_TRUE(inventory && player && joystick && scrap);
  }
  /// Colour of the frame (world and HUD) at a canvas point.
  SDL_Color FramePixel(Vec2 canvasPoint) {
    OffscreenTarget target(540, 960);
    Renderer().Render(target, *world);
    UiCanvas* canvas = Find<UiCanvas>();
    canvas->Draw(target.Sdl(), target.Width(), target.Height());
    const Vec2 px = canvas->CanvasToScreen(canvasPoint);
    return target.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }

  OnScreenJoystick* joystick = nullptr;
  ItemPickerByTime* scrap = nullptr;
};
} // namespace

TEST_F(PickupScenarioTest, WalkingUpToAPickUpFillsItsRingAndTheInventoryCountsUp) {
  EXPECT_EQ(log->Count(LogLevel::Error), 0) << (log->lines.empty() ? "" : log->lines[0].text);
  joystick->SetExternalDirection(Vec2(0, 1), true); // straight up the screen: north
  StepUntil([&] { return scrap->PickingStarted(); }, 3);
  joystick->SetExternalDirection(Vec2(0), false);
  ASSERT_TRUE(scrap->PickingStarted());
  EXPECT_LT(player->GetTransform().Position().z, 5); // stopped next to it, not on the far side

  auto* ui = scrap->Object().GetInChildren<ItemPickerByTimeUI>();
  ASSERT_TRUE(ui && ui->Ring());
  StepSeconds(0.5f);
  const UiImage* fill = ui->_filledImage.Get();
  ASSERT_NE(fill, nullptr);
  EXPECT_GT(fill->FillAmount, 0.4f);
  EXPECT_LT(fill->FillAmount, 0.7f);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 0);

  // Half filled clockwise from the top: the ring's right side is lit, its left side is not.
  const UiRect* ring = ui->Ring()->Get<UiRect>();
  const float r = ring->SizeDelta.x * 28 / 64; // the ring sprite's radius
  const SDL_Color right = FramePixel(ring->AnchoredPosition + Vec2(r, 0));
  const SDL_Color left = FramePixel(ring->AnchoredPosition - Vec2(r, 0));
  EXPECT_GT(right.g, right.r + 60) << int(right.r) << "," << int(right.g) << "," << int(right.b);
  EXPECT_LT(left.g, 200) << int(left.r) << "," << int(left.g) << "," << int(left.b);
  // The ring stands over the pick-up on the screen.
  const Vec3 over = Camera::Main()->WorldToScreen(scrap->GetTransform().Position() + Vec3(0, 1.4f, 0));
  const Vec2 ringPx = Find<UiCanvas>()->CanvasToScreen(ring->AnchoredPosition);
  EXPECT_NEAR(ringPx.x, over.x, 2);
  EXPECT_NEAR(ringPx.y, over.y, 2);

  const Ref<SceneObject> ringAlive(ui->Ring());
  StepSeconds(0.6f);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1);
  StepSeconds(0.3f);
  EXPECT_EQ(GetScene().Find("Scrap"), nullptr);
  EXPECT_FALSE(ringAlive); // the pick-up is gone, and its ring with it

  // On to the food, and it counts up too.
  auto* food = GetScene().Find("Food")->Get<ItemPickerByTime>();
  joystick->SetExternalDirection(glm::normalize(Vec2(3, 7)), true);
  StepUntil([&] { return food->PickingStarted(); }, 3);
  joystick->SetExternalDirection(Vec2(0), false);
  StepSeconds(1.2f);
  EXPECT_EQ(CountOf(PikableItemsType::Food), 1);
}
