#include "game/Weapons/WeaponAmmoSurvival.h"

#include "SurvivorFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Frames in which one weapon entered its use state.
struct UseFrames : EventListener<WeaponStateEvent> {
  explicit UseFrames(Weapon* w) : weapon(w) { EventBus<WeaponStateEvent>::Add(this); }
  ~UseFrames() override { EventBus<WeaponStateEvent>::Remove(this); }
  void OnEvent(const WeaponStateEvent& e) override {
    if (e.weapon == weapon && e.state == WeaponState::Use) frames.push_back(Time::FrameCount());
  }
  Weapon* weapon;
  std::vector<uint64_t> frames;
};

using WeaponAmmoSurvivalTest = SurvivorTest;
} // namespace

TEST_F(WeaponAmmoSurvivalTest, ThreeRoundsGiveThreeShotsThenTheMeleeWeaponComesOnTheUpdateAfterTheNextFrame) {
  Hold("Pistol_Eagle");
  ASSERT_EQ(Held(), "Pistol_Eagle");
  Weapon* pistol = HeldWeapon();
  ASSERT_FALSE(pistol->MagazineBased);
  SetAmmo("PistolAmmo", 3);
  Health& target = Target(Vec3(0, 0, 4));
  target.Invulnerable = true;

  UseFrames uses(pistol);
  WeaponEventCount ammoChanged(WeaponInventoryEventType::AmmoChanged);
  for (int i = 0; i < 180 && uses.frames.size() < 3; ++i) StepFrames(1);
  ASSERT_EQ(uses.frames.size(), 3u);
  EXPECT_EQ(Ammo("PistolAmmo"), 0);
  EXPECT_EQ(ammoChanged.count, 3);
  ASSERT_EQ(uses.frames.back(), Time::FrameCount());

  EXPECT_EQ(Held(), "Pistol_Eagle");
  StepFrames(1); // the next frame: the fall-back is scheduled at its end
  EXPECT_EQ(Held(), "Pistol_Eagle");
  StepFrames(1);
  EXPECT_EQ(Held(), "Club");
  EXPECT_EQ(uses.frames.size(), 3u);
}

TEST_F(WeaponAmmoSurvivalTest, AMagazineLoadsWhatTheInventoryHoldsAndLivesWhileItHasRoundsLoaded) {
  SceneObject* gun = Build(R"({"name": "Carbine", "components": [
      {"type": "ProjectileWeaponSurvival", "ProjectileTemplate": "projectiles/Bullet", "MagazineBased": true,
       "MagazineSize": 6, "TimeBetweenUses": 0, "ReloadTime": 0.5},
      {"type": "WeaponAmmoSurvival", "AmmoID": "PistolAmmo"}]})");
  Ref<Weapon> w = gun->Get<Weapon>();
  SetAmmo("PistolAmmo", 10);
  StepFrames(1); // the store's start loads the magazine
  EXPECT_EQ(w->CurrentAmmoLoaded, 6);
  EXPECT_EQ(Ammo("PistolAmmo"), 4);

  for (int i = 0; i < 6; ++i) w->ShootRequest();
  EXPECT_EQ(w->CurrentAmmoLoaded, 0);
  EXPECT_EQ(Ammo("PistolAmmo"), 4); // shots come out of the magazine
  w->ShootRequest();                // dry: a reload of what the inventory still holds
  StepSeconds(0.6f);
  EXPECT_EQ(w->CurrentAmmoLoaded, 4);
  EXPECT_EQ(Ammo("PistolAmmo"), 0);

  // A reload with rounds still in: every free place is filled from what is left.
  w->ShootRequest();
  w->ShootRequest();
  SetAmmo("PistolAmmo", 3);
  w->StartReload();
  StepSeconds(0.6f);
  EXPECT_EQ(w->CurrentAmmoLoaded, 5);
  EXPECT_EQ(Ammo("PistolAmmo"), 0);

  // Set to go when empty, it goes with its last loaded round, not with the reserve.
  w->AutoDestroyWhenEmpty = true;
  w->ShootRequest();
  StepFrames(1);
  ASSERT_TRUE(w);
  for (int i = 0; i < 4; ++i) w->ShootRequest();
  StepFrames(1);
  EXPECT_FALSE(w);
}

namespace {
// No inventory anywhere: the character's pistol reads 100 rounds however often it fires.
class AmmoWithoutInventoryTest : public GameTest {};
} // namespace

TEST_F(AmmoWithoutInventoryTest, TheStoreReadsAHundredRoundsAndKeepsFiring) {
  SceneObject* o = Build(R"({"name": "Hero", "layer": "Player", "components": [
      {"type": "Character"}, {"type": "MotionController", "useGravity": false}, {"type": "Health"},
      {"type": "CharacterHandleWeaponAuto", "InitialWeapon": "weapons/Pistol_Eagle", "InitialWeaponID": "Pistol_Eagle"}]})");
  Build(R"({"template": "samples/TrainingTarget", "position": [0, 0, 4]})")->Get<Health>()->Invulnerable = true;
  StepFrames(1);
  Weapon* pistol = o->Get<CharacterHandleWeaponAuto>()->CurrentWeapon();
  auto* ammo = pistol->Get<WeaponAmmoSurvival>();
  ASSERT_NE(ammo, nullptr);
  UseFrames uses(pistol);
  StepSeconds(3);
  EXPECT_GE(uses.frames.size(), 5u);
  EXPECT_TRUE(ammo->EnoughAmmoToFire());
  EXPECT_EQ(ammo->AvailableAmmo, 100);
}
