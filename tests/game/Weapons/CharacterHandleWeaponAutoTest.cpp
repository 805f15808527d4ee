#include "game/Weapons/CharacterHandleWeaponAuto.h"

#include "../GameTest.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The real handler, counting the start and stop requests it makes.
class SpyHandleWeaponAuto : public CharacterHandleWeaponAuto {
  SCRAPDAYS_COMPONENT(SpyHandleWeaponAuto)
public:
  void ShootStart() override {
    ++starts;
    CharacterHandleWeaponAuto::ShootStart();
  }
  void ShootStop() override {
    ++stops;
    CharacterHandleWeaponAuto::ShootStop();
  }
  int starts = 0;
  int stops = 0;
};
REGISTER_COMPONENT(SpyHandleWeaponAuto);

// A character holding the sample pistol (reach 8), its auto-aim rescanning every frame so that a
// target can be lost for exactly one update.
class CharacterHandleWeaponAutoTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    SceneObject* o = Build(R"({"name": "Hero", "layer": "Player", "components": [
        {"type": "Character", "Model": "./Model"},
        {"type": "MotionController", "useGravity": false},
        {"type": "Health"},
        {"type": "SpyHandleWeaponAuto", "InitialWeapon": "samples/SamplePistol", "InitialWeaponID": "Pistol"}],
      "children": [{"name": "Model"}]})");
    hero = o->Get<Character>();
    handler = o->Get<SpyHandleWeaponAuto>();
    StepFrames(1);
    ASSERT_NE(handler->WeaponAutoAim(), nullptr);
    handler->WeaponAutoAim()->ScanInterval = 0;
    target = Build(R"({"template": "samples/TrainingTarget", "position": [0, 0, 4]})")->Get<Health>();
    target->Invulnerable = true;
  }
  /// Steps one frame and returns the start requests made in it.
  int StartsInNextFrame() {
    int before = handler->starts;
    StepFrames(1);
    return handler->starts - before;
  }
  /// Steps frames until the auto-aim holds the target (the frame it is acquired).
  void AcquireTarget() {
    for (int i = 0; i < 5 && !handler->WeaponAutoAim()->HasTarget(); ++i) StepFrames(1);
    ASSERT_TRUE(handler->WeaponAutoAim()->HasTarget());
  }
  /// Frames without a start request from now on, once the target is held; -1 if none came in 30.
  int FramesUntilFirstStart() {
    for (int frame = 0; frame < 30; ++frame)
      if (StartsInNextFrame() > 0) return frame;
    return -1;
  }

  Character* hero = nullptr;
  SpyHandleWeaponAuto* handler = nullptr;
  Health* target = nullptr;
};
} // namespace

TEST_F(CharacterHandleWeaponAutoTest, AHeldTargetIsShotAfterTheActivationTimeAndThenOnEveryUpdate) {
  AcquireTarget();
  const int stops = handler->stops; // the updates before the target came each asked to stop
  // The handler first sees the target on the next update; 0.2 s is 12 frames of 60 Hz after that.
  StepFrames(1);
  EXPECT_EQ(FramesUntilFirstStart(), 11);
  EXPECT_TRUE(handler->LastHasTarget());
  for (int i = 0; i < 20; ++i) ASSERT_EQ(StartsInNextFrame(), 1) << "update " << i;
  EXPECT_EQ(handler->stops, stops);
  EXPECT_TRUE(handler->CurrentWeapon()->TriggerHeld());
}

TEST_F(CharacterHandleWeaponAutoTest, ATargetLostForOneUpdateStopsTheWeaponAndRestartsTheDelay) {
  AcquireTarget();
  StepFrames(20);
  ASSERT_GT(handler->starts, 0);
  const int stopsBefore = handler->stops;

  target->SetEnabled(false); // the auto-aim drops it in this frame, after the handler ran
  StepFrames(1);
  target->SetEnabled(true);
  EXPECT_EQ(StartsInNextFrame(), 0); // the update without a target
  EXPECT_EQ(handler->stops, stopsBefore + 1);
  EXPECT_FALSE(handler->LastHasTarget());
  EXPECT_FALSE(handler->CurrentWeapon()->TriggerHeld());

  ASSERT_TRUE(handler->WeaponAutoAim()->HasTarget());
  EXPECT_EQ(FramesUntilFirstStart(), 12); // the delay counts from the update that sees it again
}

TEST_F(CharacterHandleWeaponAutoTest, BusyOrNotNormalTheHandlerNeitherStartsNorStops) {
  struct Case {
    const char* name;
    void (*enter)(Character&, CharacterHandleWeaponAuto&);
  };
  const Case cases[] = {
      {"busy", [](Character&, CharacterHandleWeaponAuto& h) { h.PermitAbility(false); }},
      {"frozen", [](Character& c, CharacterHandleWeaponAuto&) { c.Freeze(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->UnFreeze();
    handler->PermitAbility(true);
    target->SetEnabled(true);
    AcquireTarget();
    StepFrames(20);
    ASSERT_TRUE(handler->LastHasTarget());

    c.enter(*hero, *handler);
    const int starts = handler->starts, stops = handler->stops;
    StepFrames(5);
    target->SetEnabled(false);
    StepFrames(5);
    EXPECT_EQ(handler->starts, starts);
    EXPECT_EQ(handler->stops, stops);
    EXPECT_TRUE(handler->LastHasTarget());
  }
}
