#include "game/Weapons/ProjectileWeaponSurvival.h"

#include "SurvivorFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "framework/health/Health.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Projectile.h"
#include "framework/weapons/TouchDamage.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <set>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Game times at which one weapon entered its use state.
struct UseTimes : EventListener<WeaponStateEvent> {
  explicit UseTimes(Weapon* w) : weapon(w) { EventBus<WeaponStateEvent>::Add(this); }
  ~UseTimes() override { EventBus<WeaponStateEvent>::Remove(this); }
  void OnEvent(const WeaponStateEvent& e) override {
    if (e.weapon == weapon && e.state == WeaponState::Use) times.push_back(Time::GameTime());
  }
  /// Uses before the first gap of at least `gap` seconds.
  int RunBeforeGap(double gap) const {
    for (size_t i = 1; i < times.size(); ++i)
      if (times[i] - times[i - 1] >= gap) return static_cast<int>(i);
    return static_cast<int>(times.size());
  }
  Weapon* weapon;
  std::vector<double> times;
};

// The shipped SMG on its own (no character, no inventory: 100 rounds): 5-shot bursts 0.1 s apart,
// then a 0.5 s pause.
class BurstTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    smg = Templates::Instantiate("weapons/SMG")->Get<ProjectileWeaponSurvival>();
    ASSERT_NE(smg, nullptr);
    ASSERT_TRUE(smg->EnableBurstShot);
    ASSERT_EQ(smg->ProjectilesCountInBurst, 5);
    ASSERT_FLOAT_EQ(smg->DelayBetweenBursts, 0.5f);
    StepFrames(1);
  }
  ProjectileWeaponSurvival* smg = nullptr;
};
} // namespace

TEST_F(BurstTest, TheSixthRequestFallsInThePauseAndTheFirstOneAfterItFires) {
  UseTimes uses(smg);
  smg->WeaponInputStart(); // the weapon asks for a shot every update from here on
  StepSeconds(1.2f);
  ASSERT_GE(uses.times.size(), 7u);
  EXPECT_EQ(uses.RunBeforeGap(0.45), 5);
  EXPECT_NEAR(uses.times[4] - uses.times[0], 0.4, 0.02);
  const double pause = uses.times[5] - uses.times[4];
  EXPECT_GE(pause, 0.5);
  EXPECT_LE(pause, 0.5 + 2.0 / 60);
  EXPECT_NEAR(uses.times[6] - uses.times[5], 0.1, 0.02); // a new burst at the normal rate
}

TEST_F(BurstTest, AShortBreakKeepsTheBurstCountAndALongOneStartsAFreshBurst) {
  struct Case {
    float off;
    int shotsBeforePause;
  };
  for (Case c : {Case{0.3f, 3}, Case{0.6f, 5}}) {
    SCOPED_TRACE(c.off);
    StepSeconds(1); // any pause of an earlier case is over
    smg->WeaponInputStart();
    StepSeconds(0.15f); // two shots of a fresh burst
    smg->TurnOff();
    StepSeconds(c.off);
    UseTimes uses(smg);
    smg->WeaponInputStart();
    StepSeconds(1);
    smg->ForceStop();
    EXPECT_EQ(uses.RunBeforeGap(0.45), c.shotsBeforePause);
  }
}

namespace {
class ProjectileWeaponSurvivalTest : public SurvivorTest {
protected:
  /// Steps until the held weapon fires; false if it did not within `seconds`.
  bool StepUntilFired(float seconds) {
    UseTimes uses(HeldWeapon());
    for (int i = 0; i < static_cast<int>(seconds * 60) && uses.times.empty(); ++i) StepFrames(1);
    return !uses.times.empty();
  }
  std::vector<Projectile*> InFlight() {
    auto* gun = dynamic_cast<ProjectileWeaponSurvival*>(HeldWeapon());
    return gun ? gun->Pool().Root()->GetAllInChildren<Projectile>(false) : std::vector<Projectile*>{};
  }
};
} // namespace

TEST_F(ProjectileWeaponSurvivalTest, AVolleyFliesAtTheTargetOnTheGroundWithItsSpreadEvenWhenTheGunPointsAway) {
  Hold("Shotgun"); // five pellets over a 40 degree fan
  ASSERT_EQ(Held(), "Shotgun");
  auto* gun = dynamic_cast<ProjectileWeaponSurvival*>(HeldWeapon());
  ASSERT_NE(gun, nullptr);
  gun->Get<AutoAim>()->AimWeapon = false; // the gun keeps pointing along +Z
  Health& target = Target(Vec3(3, 0, 3));
  target.Invulnerable = true;
  ASSERT_TRUE(StepUntilFired(1));

  std::vector<Projectile*> pellets = InFlight();
  ASSERT_EQ(pellets.size(), 5u);
  Vec3 toTarget = target.GetTransform().Position() - gun->SpawnPosition();
  toTarget = glm::normalize(Vec3(toTarget.x, 0, toTarget.z));
  std::vector<float> angles;
  for (Projectile* p : pellets) {
    EXPECT_NEAR(p->Direction().y, 0, 1e-5);
    angles.push_back(math::SignedAngle(toTarget, p->Direction(), math::Up));
  }
  std::sort(angles.begin(), angles.end());
  const float fan[] = {-20, -10, 0, 10, 20};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], fan[i], 0.05) << i;
  EXPECT_NEAR(glm::distance(gun->GetTransform().Forward(), player->FindChild("Model")->GetTransform().Forward()), 0,
              1e-4);
}

TEST_F(ProjectileWeaponSurvivalTest, EveryProjectileRollsItsOwnDamageAtTheWeaponsLevel) {
  PlayerData::Instance().GetWeaponInfo("Shotgun").Level = 3;
  const glm::ivec2 range = Assets::Load<WeaponItem>("Items/Weapons/Shotgun")->GetDamageByLevel(3);
  Hold("Shotgun");
  Health& target = Target(Vec3(0, 0, 3));
  target.Invulnerable = true;
  ASSERT_TRUE(StepUntilFired(1));

  std::set<float> rolls;
  for (Projectile* p : InFlight()) {
    const TouchDamage& d = *p->Damage();
    const int factor = d.Crit ? 2 : 1;
    EXPECT_GE(d.DamageCaused, factor * range.x);
    EXPECT_LE(d.DamageCaused, factor * range.y);
    rolls.insert(d.DamageCaused);
  }
  EXPECT_GT(rolls.size(), 1u) << "the pellets of one volley share a single roll";
}
