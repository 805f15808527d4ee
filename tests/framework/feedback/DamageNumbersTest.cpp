/*
 * Checks the pool of floating damage numbers: which hits create one, how it rises and fades, and
 * which slot is taken when the pool is full. Damage dealt to a Health reaches the fixture's
 * DamageNumbers without being passed on by the test, while Spawn fills a slot directly.
 */
#include "framework/feedback/DamageNumbers.h"

#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class DamageNumbersTest : public TestWorld {
protected:
  // The test passes type 1 for the enemy and 0 for the player. With 1000 health none of its hits
  // kills.
  Health& Make(const char* name, int type) {
    nlohmann::json node = {{"name", name},
                           {"components",
                            {{{"type", "Character"}, {"CharacterType", type}},
                             {{"type", "Health"}, {"InitialHealth", 1000}, {"MaximumHealth", 1000}}}}};
    return *Build(node)->Get<Health>();
  }
  int LiveCount() const {
    int n = 0;
    // Entries past their lifetime can still be in the list, so its size would not do as a count.
    for (const auto& number : numbers.Numbers()) n += numbers.Alive(number) ? 1 : 0;
    return n;
  }
  DamageNumbers numbers;
};
} // namespace

TEST_F(DamageNumbersTest, HitsOnEnemiesShowTheirDamageButHealsAndThePlayersHitsDoNot) {
  Health& zombie = Make("Zombie", 1);
  Health& player = Make("Player", 0);
  zombie.Damage(12.4f, nullptr);
  zombie.Damage(0.3f, nullptr, true);
  zombie.ReceiveHealth(5);
  player.Damage(20, nullptr);
  ASSERT_EQ(LiveCount(), 2);
  const auto& first = numbers.Numbers()[0];
  const auto& second = numbers.Numbers()[1];
  // 12.4 is shown as the whole number 12. The heal and the hit on the player add nothing, so four
  // calls leave two numbers.
  EXPECT_EQ(first.value, 12);
  EXPECT_FALSE(first.crit);
  EXPECT_EQ(second.value, 1) << "a graze reads 1, not 0";
  EXPECT_TRUE(second.crit);
}

TEST_F(DamageNumbersTest, ANumberRisesFadesAndEndsAfterItsLifetime) {
  numbers.Spawn(Vec3(0, 2, 0), 7, false);
  const auto& n = numbers.Numbers()[0];
  const float startY = numbers.PositionOf(n).y;
  EXPECT_FLOAT_EQ(numbers.AlphaOf(n), 1.0f);
  StepSeconds(numbers.Lifetime * 0.75f);
  EXPECT_GT(numbers.PositionOf(n).y, startY);
  EXPECT_LT(numbers.AlphaOf(n), 0.75f);
  EXPECT_TRUE(numbers.Alive(n));
  // Brings the age to 0.75 + 0.3 = 1.05 lifetimes, just past the end.
  StepSeconds(numbers.Lifetime * 0.3f);
  EXPECT_FALSE(numbers.Alive(n));
}

TEST_F(DamageNumbersTest, AFullPoolGivesTheOldestSlotToTheNewestHit) {
  // No time is stepped between the spawns, so which slot is oldest has to follow from the order of
  // the calls. Slot 3 keeps hit 4, the first one not replaced.
  for (int i = 1; i <= DamageNumbers::Capacity + 3; ++i) numbers.Spawn(Vec3(0), static_cast<float>(i), false);
  EXPECT_EQ(LiveCount(), DamageNumbers::Capacity);
  // Hits 1..3 were the oldest; their slots now hold the last three.
  EXPECT_EQ(numbers.Numbers()[0].value, DamageNumbers::Capacity + 1);
  EXPECT_EQ(numbers.Numbers()[2].value, DamageNumbers::Capacity + 3);
  EXPECT_EQ(numbers.Numbers()[3].value, 4);
}
