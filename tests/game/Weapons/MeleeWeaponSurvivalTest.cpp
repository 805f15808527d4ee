/*
 * Measures melee damage by stepping game time with targets in front of the player and recording
 * what their Health reports. The expected bounds come from the weapon definition, read for the
 * level that the test writes into PlayerData beforehand. The recorded hits are then held against
 * those bounds, against a second target's hits, or against the damage numbers on show.
 */
#include "game/Weapons/MeleeWeaponSurvival.h"

#include "SurvivorFixture.h"
#include "engine/assets/Assets.h"
#include "framework/feedback/DamageNumbers.h"
#include "framework/health/Health.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Players/PlayerData.h"

#include <algorithm>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// What one Health was hit for, hit by hit.
struct Hits {
  explicit Hits(Health& h) : health(&h) {
    // The listener captures this object's address, so a Hits must stay where it was built and be
    // destroyed before its Health is.
    id = h.AddChangeListener([this](const HealthChangeEvent& e) {
      if (e.amount > 0) taken.push_back({e.amount, e.crit});
    });
  }
  ~Hits() { health->RemoveChangeListener(id); }
  struct Hit {
    float amount;
    bool crit;
    bool operator==(const Hit&) const = default;
  };
  Health* health;
  int id;
  std::vector<Hit> taken;
};

class MeleeWeaponSurvivalTest : public SurvivorTest {
protected:
  // Current health is raised together with the maximum, so that the target outlives several
  // seconds of swings.
  Health& SturdyTarget(const Vec3& at) {
    Health& h = Target(at);
    h.MaximumHealth = 100000;
    h.SetHealth(100000);
    return h;
  }
};
} // namespace

TEST_F(MeleeWeaponSurvivalTest, EachSwingRollsOnceAtTheWeaponsLevelAndEveryTargetOfItTakesThatHit) {
  ASSERT_EQ(Held(), "Club");
  ASSERT_NE(dynamic_cast<MeleeWeaponSurvival*>(HeldWeapon()), nullptr);
  const WeaponItem& club = *Assets::Load<WeaponItem>("Items/Weapons/Club");
  Health& left = SturdyTarget(Vec3(-0.3f, 0, 1.3f));
  Health& right = SturdyTarget(Vec3(0.3f, 0, 1.3f));
  Hits a(left), b(right);

  // Levels past the last one hit as the last one does.
  for (int level : {1, 3, 99}) {
    SCOPED_TRACE(level);
    PlayerData::Instance().GetWeaponInfo("Club").Level = level;
    const glm::ivec2 range = club.GetDamageByLevel(level);
    // Both lists are emptied together, so the comparison below covers the swings of one level
    // only.
    a.taken.clear();
    b.taken.clear();
    StepSeconds(3); // a few swings
    ASSERT_GE(a.taken.size(), 3u);
    EXPECT_EQ(a.taken, b.taken) << "both targets of a swing share its roll";
    for (const Hits::Hit& h : a.taken) {
      // A critical hit counts double: with a range of 5 to 8 it must lie between 10 and 16.
      const int factor = h.crit ? 2 : 1;
      EXPECT_GE(h.amount, factor * range.x);
      EXPECT_LE(h.amount, factor * range.y);
    }
  }
}

TEST_F(MeleeWeaponSurvivalTest, TheDamageNumbersShowWhatEachSwingRolledAtTheWeaponsLevel) {
  PlayerData::Instance().GetWeaponInfo("Club").Level = 3;
  const WeaponItem& club = *Assets::Load<WeaponItem>("Items/Weapons/Club");
  const glm::ivec2 range = club.GetDamageByLevel(3);
  ASSERT_NE(club.GetDamageByLevel(1), range) << "the level must matter for this test to show anything";
  Health& target = SturdyTarget(Vec3(0, 0, 1.3f));
  Hits hits(target);
  DamageNumbers numbers;
  numbers.Lifetime = 100; // keep every number of the run
  StepSeconds(3);
  ASSERT_GE(hits.taken.size(), 3u);
  std::vector<Hits::Hit> shown;
  for (const DamageNumbers::Number& n : numbers.Numbers())
    if (numbers.Alive(n)) shown.push_back({static_cast<float>(n.value), n.crit});
  // Both lists are sorted by amount, so the comparison does not depend on the order in which
  // numbers are stored.
  std::ranges::sort(shown, {}, &Hits::Hit::amount);
  std::ranges::sort(hits.taken, {}, &Hits::Hit::amount);
  EXPECT_EQ(shown, hits.taken);
  for (const Hits::Hit& h : shown) EXPECT_GE(h.amount, range.x) << "a level-3 roll, not the template's damage";
}
