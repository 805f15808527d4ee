/*
 * Checks that the health bar's fill, number and pulse follow the player's Health component. SetUp
 * builds a player with 100 of 100 health and then a bar that refers to it by the path "/Player".
 * Each test deals damage, and one also raises "Refill"; a frame is stepped before the widgets are
 * read.
 */
#include "game/UI/PlayerHealthUI.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class PlayerHealthUITest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    player = Build(R"({"name": "Player", "components": [
        {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100}, {"type": "PlayersCharacter"}]})");
    hud = Build(R"({"name": "PlayerHealth", "components": [{"type": "PlayerHealthUI", "_fill": "./Fill",
        "_text": "./Count", "_health": "/Player"}],
      "children": [
        {"name": "Fill", "components": [{"type": "UiRect"}, {"type": "UiImage", "Fill": "Horizontal"}]},
        {"name": "Count", "components": [{"type": "UiRect"}, {"type": "UiLabel", "Text": ""}]}]})");
    health = player->Get<Health>();
    ui = hud->Get<PlayerHealthUI>();
    fill = hud->FindChild("Fill")->Get<UiImage>();
    count = hud->FindChild("Count")->Get<UiLabel>();
  }
  SceneObject* player = nullptr;
  SceneObject* hud = nullptr;
  Health* health = nullptr;
  PlayerHealthUI* ui = nullptr;
  UiImage* fill = nullptr;
  UiLabel* count = nullptr;
};
} // namespace

TEST_F(PlayerHealthUITest, TheBarAndNumberFollowHitsAndPulseOnlyBelowAQuarter) {
  struct Case {
    float damage;
    float share;
    const char* text;
    bool pulsing;
  };
  // Cumulative hits: 100 -> 80 -> 25 (exactly a quarter: not yet low) -> 24.5 (reads 25) -> 4.
  const Case cases[] = {
      {20, 0.80f, "80", false}, {55, 0.25f, "25", false}, {0.5f, 0.245f, "25", true}, {20.5f, 0.04f, "4", true}};
  // The text 25 comes up twice, at 25 and at 24.5 health, so the number does not tell whether the
  // bar pulses. The share does: 0.25 is not yet low, 0.245 is.
  for (const Case& c : cases) {
    health->Damage(c.damage, nullptr);
    StepFrames(1);
    EXPECT_NEAR(ui->ShownShare(), c.share, 1e-5) << c.text;
    EXPECT_NEAR(fill->FillAmount, c.share, 1e-5) << c.text;
    EXPECT_EQ(count->Text(), c.text);
    EXPECT_EQ(ui->Pulsing(), c.pulsing) << c.text;
  }
  const Vec4 normal = ui->NormalColor;
  // Health is at 4 after the last hit, so the pulse is running and must already show in the
  // colour.
  EXPECT_NE(fill->Color, normal) << "a low bar is tinted towards the pulse colour";
}

TEST_F(PlayerHealthUITest, TheRefillHealIsShownFullAndStopsThePulse) {
  health->Damage(90, nullptr);
  StepFrames(1);
  ASSERT_TRUE(ui->Pulsing());
  // The event itself has to bring health from 10 back to 100; the test makes no heal call.
  GameEvent::Trigger("Refill");
  StepFrames(1);
  EXPECT_FLOAT_EQ(ui->ShownShare(), 1.0f);
  EXPECT_FLOAT_EQ(fill->FillAmount, 1.0f);
  EXPECT_EQ(count->Text(), "100");
  EXPECT_FALSE(ui->Pulsing());
  // The tint must be put back too, or the bar would keep the colour of the last pulsing frame.
  EXPECT_EQ(fill->Color, ui->NormalColor);
}
