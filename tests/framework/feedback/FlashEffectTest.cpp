#include "framework/feedback/FlashEffect.h"

#include "engine/render/Shape.h"
#include "framework/feedback/EffectSink.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
const Vec4 Body{0.2f, 0.6f, 0.3f, 1};
const Vec4 Head{0.5f, 0.4f, 0.3f, 1};
const Vec4 Shadow{0, 0, 0, 0.4f};
const Vec4 White{1, 1, 1, 1};

// An enemy as the templates build one: body and head shapes, a ground shadow, and a hit
// feedback whose flash defaults to the whole character.
class FlashEffectTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    enemy = Build(R"({"name": "Zombie", "components": [
        {"type": "Shape", "shape": "capsule", "color": "#339950"},
        {"type": "Health", "InitialHealth": 30, "MaximumHealth": 30, "SwitchOffOnDeath": true,
         "DelayBeforeDestruction": 0.02, "DamageEffect": "./Model/HitFeedback"}],
      "children": [
        {"name": "Shadow", "components": [{"type": "Shape", "shape": "disc", "color": [0, 0, 0, 0.4]}]},
        {"name": "Model", "children": [
          {"name": "Head", "components": [{"type": "Shape", "shape": "sphere", "color": [0.5, 0.4, 0.3, 1]}]},
          {"name": "HitFeedback", "components": [
            {"type": "EffectPlayer"}, {"type": "FlashEffect", "Color": "#ffffff", "Duration": 0.1}]}]}]})");
    body = enemy->Get<Shape>();
    body->SetColor(Body);
    head = enemy->FindPath("Model/Head")->Get<Shape>();
    shadow = enemy->FindChild("Shadow")->Get<Shape>();
    health = enemy->Get<Health>();
  }
  SceneObject* enemy = nullptr;
  Shape* body = nullptr;
  Shape* head = nullptr;
  Shape* shadow = nullptr;
  Health* health = nullptr;
};
} // namespace

TEST_F(FlashEffectTest, AHitTintsTheCharactersShapesButNotItsShadowAndTheColourReturns) {
  ASSERT_TRUE(health->Damage(5, nullptr));
  EXPECT_EQ(body->DrawColor(), White);
  EXPECT_EQ(head->DrawColor(), White);
  EXPECT_EQ(shadow->DrawColor(), Shadow);
  // The shape's own colour is never overwritten, so nothing has to put it back.
  EXPECT_EQ(body->color, Body);
  StepSeconds(0.15f);
  EXPECT_FALSE(body->Flashing());
  EXPECT_EQ(body->DrawColor(), Body);
  EXPECT_EQ(head->DrawColor(), Head);
}

TEST_F(FlashEffectTest, AColourChangedDuringTheFlashIsTheOneShownAfterIt) {
  ASSERT_TRUE(health->Damage(5, nullptr));
  const Vec4 bruised{0.4f, 0.1f, 0.1f, 1};
  body->SetColor(bruised);
  EXPECT_EQ(body->DrawColor(), White);
  StepSeconds(0.15f);
  EXPECT_EQ(body->DrawColor(), bruised);
}

TEST_F(FlashEffectTest, AnEnemyKilledAndPooledMidFlashComesBackInItsOwnColour) {
  // The killing blow flashes; the enemy is switched off before the flash would end.
  ASSERT_TRUE(health->Damage(30, nullptr));
  EXPECT_TRUE(health->Dead());
  EXPECT_TRUE(body->Flashing());
  StepSeconds(0.05f);
  ASSERT_FALSE(enemy->ActiveSelf());
  // Reused from the pool at once: the old flash must not show on the new enemy.
  enemy->SetActive(true);
  health->Revive();
  EXPECT_FALSE(body->Flashing());
  EXPECT_FALSE(head->Flashing());
  EXPECT_EQ(body->DrawColor(), Body);
  EXPECT_EQ(head->DrawColor(), Head);
}

TEST_F(FlashEffectTest, ASinkThatKeepsTheDefaultFlashStillTintsTheShapes) {
  struct SoundOnlySink : EffectSink {
    int sounds = 0;
    void PlaySound(const std::string&, const Vec3&, float, float) override { ++sounds; }
  } sink;
  EffectSink::Set(&sink);
  health->Damage(5, nullptr);
  EffectSink::Set(nullptr);
  EXPECT_TRUE(body->Flashing());
  EXPECT_EQ(body->DrawColor(), White);
}
