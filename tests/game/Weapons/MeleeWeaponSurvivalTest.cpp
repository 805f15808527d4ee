#include "game/Weapons/MeleeWeaponSurvival.h"

#include "SurvivorFixture.h"
#include "engine/assets/Assets.h"
#include "framework/health/Health.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// What one Health was hit for, hit by hit.
struct Hits {
  explicit Hits(Health& h) : health(&h) {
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
    a.taken.clear();
    b.taken.clear();
    StepSeconds(3); // a few swings
    ASSERT_GE(a.taken.size(), 3u);
    EXPECT_EQ(a.taken, b.taken) << "both targets of a swing share its roll";
    for (const Hits::Hit& h : a.taken) {
      const int factor = h.crit ? 2 : 1;
      EXPECT_GE(h.amount, factor * range.x);
      EXPECT_LE(h.amount, factor * range.y);
    }
  }
}
