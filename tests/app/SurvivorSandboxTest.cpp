#include "SandboxFixture.h"
#include "app/FrameLoop.h"
#include "engine/core/EventBus.h"
#include "engine/render/Lighting.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Projectile.h"
#include "framework/weapons/Weapon.h"
#include "game/Base/SingletonBase.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/Players/PlayerData.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"
#include "game/Weapons/ProjectileWeaponSurvival.h"
#include "game/Weapons/RadiusUI.h"
#include "game/Weapons/WeaponRadiusUI.h"

#include <cstdlib>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
// An app run before this one quits the game's singletons and leaves its player record behind.
void ResetGameState() {
  SingletonBase::ResetQuittingForTests();
  PlayerData::ResetForTests();
}
[[maybe_unused]] const bool registered = (RegisterTestReset(&ResetGameState), true);

// Uses of the weapon the survivor holds at the time of each use.
struct Uses : EventListener<WeaponStateEvent> {
  Uses() { EventBus<WeaponStateEvent>::Add(this); }
  ~Uses() override { EventBus<WeaponStateEvent>::Remove(this); }
  void OnEvent(const WeaponStateEvent& e) override {
    if (e.state == WeaponState::Use && e.weapon) ++count[e.weapon->WeaponID];
  }
  std::map<std::string, int> count;
};

// The sandbox as the app runs it, once the game has started (the start-up waits 0.2 s of real
// time, then loads the inventory and hands the survivor its melee weapon).
class SurvivorSandboxTest : public SandboxFixture {
protected:
  void SetUp() override {
    SandboxFixture::SetUp();
    Seconds(0.5f);
    handler = player->Get<CharacterHandleWeaponAuto>();
    inventory = GetScene().FindFirst<Inventory>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(inventory, nullptr);
  }
  std::string Held() const { return handler->CurrentWeapon() ? handler->CurrentWeapon()->WeaponID : ""; }
  Health& TargetAt(const Vec3& offset) {
    // Drawn as the sandbox draws its own targets.
    const nlohmann::json body = {{"name", "Body"},
                                 {"components",
                                  {{{"type", "Shape"},
                                    {"shape", "capsule"},
                                    {"size", {0.8, 1.8, 0.8}},
                                    {"offset", {0, 0.9, 0}},
                                    {"color", "#b0483a"}}}}};
    return *Templates::Build(nlohmann::json{{"template", "samples/TrainingTarget"},
                                            {"name", "Dummy"},
                                            {"position", PlayerPosition() + offset},
                                            {"children", {body}}})
                ->Get<Health>();
  }
  /// Seconds until `h` dies, up to `limit`; -1 if it lives.
  float SecondsUntilDead(Health& h, float limit) {
    for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
      Frames(1);
      if (h.Dead()) return frame / 60.0f;
    }
    return -1;
  }
  float RingSize() const { return player->Get<WeaponRadiusUI>()->Marker()->CurrentSize().x; }

  CharacterHandleWeaponAuto* handler = nullptr;
  Inventory* inventory = nullptr;
};
} // namespace

TEST_F(SurvivorSandboxTest, TheSurvivorClubsATargetInReachAndShootsOneFurtherOffUntilEachDies) {
  EXPECT_EQ(log->Count(LogLevel::Error), 0) << (log->lines.empty() ? "" : log->lines[0].text);
  ASSERT_EQ(Held(), "Club");
  EXPECT_FLOAT_EQ(RingSize(), 1.8f);
  Uses uses;

  Health& close = TargetAt(Vec3(0, 0, 1.4f));
  const float clubbed = SecondsUntilDead(close, 6);
  EXPECT_GT(clubbed, 0.2f) << "no swing before the activation time";
  EXPECT_GE(uses.count["Club"], 3); // 30 health, 8 to 12 a swing below a crit

  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::SwitchWeapon, nullptr, "Pistol_Eagle");
  Frames(1);
  ASSERT_EQ(Held(), "Pistol_Eagle");
  EXPECT_FLOAT_EQ(RingSize(), 7);
  const int rounds = inventory->GetAmmoQuantity("PistolAmmo");
  Health& far = TargetAt(Vec3(-1.5f, 0, 3));
  EXPECT_GT(SecondsUntilDead(far, 6), 0);
  const int shots = uses.count["Pistol_Eagle"];
  EXPECT_GE(shots, 3);
  EXPECT_EQ(inventory->GetAmmoQuantity("PistolAmmo"), rounds - shots);
}

namespace {
// The pixel is `color` under some light between ambient and full.
bool IsLitShadeOf(SDL_Color px, const Vec4& color) {
  float k = px.b / (color.b * 255.0f);
  auto close = [&](Uint8 got, float channel) { return std::abs(got - channel * 255.0f * k) <= 3.0f; };
  return k >= Lighting::Ambient - 0.02f && k <= 1.01f && close(px.r, color.r) && close(px.g, color.g);
}
} // namespace

TEST_F(SurvivorSandboxTest, TheFrameShowsTheReachRingAndTheShotsInFlight) {
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::SwitchWeapon, nullptr, "Pistol_Eagle");
  Frames(1);
  auto* pistol = dynamic_cast<ProjectileWeaponSurvival*>(handler->CurrentWeapon());
  ASSERT_NE(pistol, nullptr);
  TargetAt(Vec3(-1.5f, 0, 3)).Invulnerable = true;
  Seconds(0.5f); // the ring's pulse is out and faded
  Projectile* shot = nullptr;
  for (int i = 0; i < 120 && !shot; ++i) {
    Frames(1);
    auto flying = pistol->Pool().Root()->GetAllInChildren<Projectile>(false);
    if (!flying.empty()) shot = flying.front();
  }
  ASSERT_NE(shot, nullptr);
  Frames(1); // out of the muzzle, clear of the survivor
  ASSERT_TRUE(shot->IsActiveAndEnabled());

  OffscreenTarget target(Screen::Width(), Screen::Height());
  ASSERT_TRUE(target.Valid());
  Renderer renderer;
  renderer.Render(target, *world);
  // The camera looks north over the survivor: the ring's far side, 7 units ahead, is in view.
  const Vec3 onRing = PlayerPosition() + Vec3(0, 0.05f, 6.86f);
  const Vec3 ringPixel = camera->WorldToScreen(onRing);
  const Vec4 ringColor = player->FindChild("WeaponRadius")->FindPath("Spin/Indicator/Ring")->Get<Shape>()->color;
  SDL_Color px = target.Pixel(static_cast<int>(ringPixel.x), static_cast<int>(ringPixel.y));
  EXPECT_TRUE(IsLitShadeOf(px, ringColor)) << "ring: " << int(px.r) << "," << int(px.g) << "," << int(px.b);

  const Vec3 shotPixel = camera->WorldToScreen(shot->GetTransform().Position());
  px = target.Pixel(static_cast<int>(shotPixel.x), static_cast<int>(shotPixel.y));
  EXPECT_TRUE(IsLitShadeOf(px, shot->Get<Shape>()->color))
      << "shot: " << int(px.r) << "," << int(px.g) << "," << int(px.b);

  // A developer can keep the frame: SCRAPDAYS_TEST_SHOTS=<folder>.
  if (const char* dir = std::getenv("SCRAPDAYS_TEST_SHOTS")) {
    EXPECT_TRUE(WriteScreenshot(*world, (std::filesystem::path(dir) / "survivor_pistol.png").string()));
  }
}
