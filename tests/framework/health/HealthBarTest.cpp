/*
 * Drives an enemy's Health with damage, death and revival, and reads from its HealthBar whether
 * the bar shows and how full it is. The fixture builds both components on one object, so a hit on
 * the health has to reach the bar without further wiring. Stepped time runs out either the bar's
 * 1.5 s display or the 2.5 s before a dead enemy is switched off.
 */
#include "framework/health/HealthBar.h"

#include "framework/health/Health.h"
#include "support/TestWorld.h"

#include <algorithm>

using namespace engine;
using namespace framework;

namespace {
class HealthBarTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    enemy = Build(R"({"name": "Zombie", "components": [
        {"type": "Health", "InitialHealth": 30, "MaximumHealth": 30, "SwitchOffOnDeath": true,
         "DelayBeforeDestruction": 2.5},
        {"type": "HealthBar", "AlwaysVisible": false, "DisplayDuration": 1.5}]})");
    health = enemy->Get<Health>();
    bar = enemy->Get<HealthBar>();
  }
  bool Listed() const { return std::ranges::find(HealthBar::Live(), bar) != HealthBar::Live().end(); }
  SceneObject* enemy = nullptr;
  Health* health = nullptr;
  HealthBar* bar = nullptr;
};
} // namespace

TEST_F(HealthBarTest, AHitShowsTheBarForItsDelayAndEachNewHitRestartsIt) {
  EXPECT_FALSE(bar->Visible());
  health->Damage(12, nullptr);
  EXPECT_TRUE(bar->Visible());
  EXPECT_NEAR(bar->Fill(), 18.0f / 30.0f, 1e-5);
  StepSeconds(1.0f);
  EXPECT_TRUE(bar->Visible());
  // This hit comes 1.0 s into the 1.5 s display. At 2.0 s the first display would be over, but the
  // restarted one lasts until 2.5 s, which the final 0.7 s step passes.
  health->Damage(3, nullptr);
  StepSeconds(1.0f);
  EXPECT_TRUE(bar->Visible()) << "the second hit restarts the delay";
  StepSeconds(0.7f);
  EXPECT_FALSE(bar->Visible());
}

TEST_F(HealthBarTest, TheBarHidesTheMomentTheEnemyDiesAndLeavesTheListWhenPooled) {
  health->Damage(12, nullptr);
  ASSERT_TRUE(bar->Visible());
  EXPECT_TRUE(Listed());
  health->Damage(30, nullptr);
  EXPECT_TRUE(health->Dead());
  EXPECT_FALSE(bar->Visible()) << "a dead enemy's bar hides while its body still lies there";
  StepSeconds(3.0f);
  ASSERT_FALSE(enemy->ActiveSelf());
  EXPECT_FALSE(Listed());
  enemy->SetActive(true);
  health->Revive();
  EXPECT_TRUE(Listed());
  EXPECT_FALSE(bar->Visible()) << "an enemy back from the pool shows no bar until it is hit";
  health->Damage(1, nullptr);
  EXPECT_TRUE(bar->Visible());
}

TEST_F(HealthBarTest, AnEnemyRevivedWithinTheDelayOfItsLastHitShowsNoBar) {
  health->Damage(12, nullptr);
  // No time has passed since the hit, so the display time cannot have hidden the bar; Revive has
  // to do it.
  health->Revive();
  EXPECT_FLOAT_EQ(bar->Fill(), 1.0f);
  EXPECT_FALSE(bar->Visible());
}
