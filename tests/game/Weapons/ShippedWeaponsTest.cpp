/*
 * Runs one scenario over a table of weapons: equip, check the components, place a target within
 * reach, let the weapon attack on its own and judge the recorded hits. All passes share one scene
 * and one inventory, so each pass ends by taking its listener and its target out of play.
 */
#include "SurvivorFixture.h"
#include "engine/assets/Assets.h"
#include "framework/health/Health.h"
#include "framework/weapons/AutoAim.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Weapons/MeleeWeaponSurvival.h"
#include "game/Weapons/ProjectileWeaponSurvival.h"
#include "game/Weapons/WeaponAmmoSurvival.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using ShippedWeaponsTest = SurvivorTest;

// One table row; perShot is the projectile count of a single shot and is 0 for melee weapons,
// where it goes unused.
struct Shipped {
  const char* id;
  bool melee;
  int perShot;
  bool burst;
};
} // namespace

// Every weapon of the catalogue, equipped as the game equips it, hits a target in its reach for
// the damage of its level; the firearms draw the ammunition their definition names.
TEST_F(ShippedWeaponsTest, EachWeaponOfTheCatalogueHitsATargetInReachAtItsLevelsDamage) {
  const Shipped weapons[] = {
      {"Club", true, 0, false},          {"Machete", true, 0, false},   {"Axe", true, 0, false},
      {"Pistol_Eagle", false, 1, false}, {"Revolver", false, 1, false}, {"SMG", false, 1, true},
      {"Shotgun", false, 5, false},
  };
  for (const Shipped& s : weapons) {
    SCOPED_TRACE(s.id);
    const WeaponItem& def = *Assets::Load<WeaponItem>(std::string("Items/Weapons/") + s.id);
    Hold(s.id);
    ASSERT_EQ(Held(), s.id);
    Weapon* w = HeldWeapon();
    auto* aim = w->Get<AutoAim>();
    ASSERT_NE(aim, nullptr);
    if (s.melee) {
      EXPECT_NE(dynamic_cast<MeleeWeaponSurvival*>(w), nullptr);
      EXPECT_EQ(w->Get<WeaponAmmoSurvival>(), nullptr);
    } else {
      auto* gun = dynamic_cast<ProjectileWeaponSurvival*>(w);
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->ProjectilesPerShot, s.perShot);
      EXPECT_EQ(gun->EnableBurstShot, s.burst);
      ASSERT_NE(w->Get<WeaponAmmoSurvival>(), nullptr);
      EXPECT_EQ(w->Get<WeaponAmmoSurvival>()->AmmoID, def.AmmoId);
    }

    // The distance follows the weapon's own scan radius: a radius of 5 puts the target 3 units
    // ahead.
    Health& target = Target(Vec3(0, 0, aim->ScanRadius * 0.6f));
    target.MaximumHealth = 100000;
    target.SetHealth(100000);
    std::vector<std::pair<float, bool>> hits;
    const int listener = target.AddChangeListener([&](const HealthChangeEvent& e) {
      if (e.amount > 0) hits.emplace_back(e.amount, e.crit);
    });
    const int rounds = def.IsAmmoBased() ? Ammo(def.AmmoId) : 0;
    StepSeconds(2.5f);
    // The listener refers to the local hits list, so it has to go before that list does.
    target.RemoveChangeListener(listener);
    EXPECT_GE(hits.size(), 2u);
    const glm::ivec2 range = def.GetDamageByLevel(1);
    for (auto [amount, crit] : hits) {
      EXPECT_GE(amount, (crit ? 2 : 1) * range.x);
      EXPECT_LE(amount, (crit ? 2 : 1) * range.y);
    }
    if (def.IsAmmoBased()) {
      EXPECT_LT(Ammo(def.AmmoId), rounds);
      // Half of the projectiles fired must hit, rounded down: 3 rounds of five pellets ask for 3 *
      // 5 / 2 = 7 hits.
      EXPECT_GE(static_cast<int>(hits.size()), (rounds - Ammo(def.AmmoId)) * s.perShot / 2)
          << "most shots at a target in reach hit it";
    }
    // Switched off so that the next weapon finds its own target and not this one.
    target.Object().SetActive(false);
    StepFrames(1);
  }
}
