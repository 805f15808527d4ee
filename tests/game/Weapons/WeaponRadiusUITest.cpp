/*
 * Drives the reach ring through weapon changes on a minimal hero and reads back its scale,
 * transparency, rotation and visibility as time is stepped. The fixture's accessors go through the
 * hero built last, so MakeHero comes first in each test. Further cases cover the display timer
 * under a paused game, a missing prefab, an unknown clock name and the tweens left after the hero
 * is destroyed.
 */
#include "game/Weapons/WeaponRadiusUI.h"

#include "../GameTest.h"
#include "engine/core/Time.h"
#include "engine/render/Shape.h"
#include "engine/tween/Tweens.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"
#include "game/Weapons/RadiusUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A character with the automatic handler and the reach ring; weapons are handed over directly.
class WeaponRadiusUITest : public GameTest {
protected:
  SceneObject* MakeHero(const nlohmann::json& radiusFields) {
    nlohmann::json radius = {{"type", "WeaponRadiusUI"}, {"WeaponRadiusPrefab", "ui/RadiusRing"}};
    // Fields from the test replace defaults of the same name, which is how one test blanks the
    // prefab.
    radius.update(radiusFields);
    SceneObject* o = Build(nlohmann::json{
        {"name", "Hero"},
        {"components",
         {{{"type", "Character"}, {"Model", "./Model"}}, {{"type", "CharacterHandleWeaponAuto"}}, radius}},
        {"children", {{{"name", "Model"}}}}});
    // A second call points handler and ui at the new hero, and the marker helpers follow; the
    // earlier hero stays in the scene.
    handler = o->Get<CharacterHandleWeaponAuto>();
    ui = o->Get<WeaponRadiusUI>();
    StepFrames(1);
    return o;
  }
  // Needs an existing marker; the test without a prefab asks ui->Marker() directly, since it is
  // null there.
  RadiusUI& Marker() { return *ui->Marker(); }
  Vec3 IndicatorScale() { return Marker()._indicator->GetTransform().LocalScale(); }
  Vec3 PulseScale() { return Marker()._animation->GetTransform().LocalScale(); }
  float PulseAlpha() { return Marker()._animationSpriteRenderer->color.a; }
  bool MarkerShown() { return Marker().Object().IsActiveInTree(); }

  CharacterHandleWeaponAuto* handler = nullptr;
  WeaponRadiusUI* ui = nullptr;
};

void ExpectVec(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}
} // namespace

TEST_F(WeaponRadiusUITest, TheRingTakesTheReachOfEachWeaponAndPulsesOutToIt) {
  SceneObject* hero = MakeHero({{"WeaponRadiusOffset", {0, 0.05, 0}}});
  ASSERT_NE(ui->Marker(), nullptr);
  SceneObject* marker = hero->FindChild("WeaponRadius");
  ASSERT_NE(marker, nullptr);
  ExpectVec(marker->GetTransform().LocalPosition(), Vec3(0, 0.05f, 0));
  ExpectVec(IndicatorScale(), Vec3(1));

  handler->ChangeWeapon("weapons/SMG", "SMG"); // its auto-aim reaches 6
  // The ring takes its full size at once, while the pulse starts from zero and grows towards it.
  ExpectVec(IndicatorScale(), Vec3(6));
  ExpectVec(PulseScale(), Vec3(0));
  EXPECT_FLOAT_EQ(PulseAlpha(), 1);
  StepSeconds(0.2f);
  EXPECT_GT(PulseScale().x, 0.5f);
  EXPECT_LT(PulseScale().x, 6);
  StepSeconds(0.2f);
  // The pulse grows in x and y only and its z stays 0, unlike the ring, which is scaled on all
  // three axes.
  ExpectVec(PulseScale(), Vec3(6, 6, 0));
  EXPECT_LT(PulseAlpha(), 1); // fading once the pulse is out
  StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(PulseAlpha(), 0);

  handler->ChangeWeapon("", "");
  ExpectVec(IndicatorScale(), Vec3(0));
  // Without a weapon the ring is scaled to nothing but its object stays active; only ShowUi
  // switches the object off here.
  EXPECT_TRUE(MarkerShown());
  ui->ShowUi(false);
  EXPECT_FALSE(MarkerShown());
  ui->ShowUi(true);
  EXPECT_TRUE(MarkerShown());
}

TEST_F(WeaponRadiusUITest, TheRingSpinsTenDegreesASecondWithoutWindingBack) {
  MakeHero(nlohmann::json::object());
  Transform& spin = Marker()._rotationParent->GetTransform();
  StepSeconds(1);
  EXPECT_NEAR(math::ToEuler(spin.LocalRotation()).y, 10, 0.5);
  StepSeconds(2);
  // The angle adds up over both steps: 3 seconds at 10 degrees each give 30, so a turn that
  // started over or reversed would fail.
  EXPECT_NEAR(math::ToEuler(spin.LocalRotation()).y, 30, 0.5);
}

TEST_F(WeaponRadiusUITest, NotAlwaysVisibleTheRingShowsForTheDisplayDurationOnItsOwnClock) {
  struct Case {
    nlohmann::json clock; // by name or by value
    bool shownAfterPausedSecond;
  };
  // With the scale at 0 the unscaled clock uses up its 1 second within the 1.2 stepped, hiding the
  // ring; the clock given as 1 stands still, so the ring stays.
  for (const Case& c : {Case{"UnscaledTime", false}, Case{1, true}}) {
    SCOPED_TRACE(c.clock.dump());
    // The previous case ends with time stopped, and the first half of this one needs it running.
    Time::SetScale(1);
    MakeHero({{"AlwaysVisible", false}, {"DisplayDuration", 1}, {"TimeScale", c.clock}});
    EXPECT_FALSE(MarkerShown());
    handler->ChangeWeapon("weapons/SMG", "SMG");
    StepFrames(1);
    EXPECT_TRUE(MarkerShown());
    // One frame plus 0.9 seconds is still short of the 1 second duration; the next 0.2 goes past
    // it.
    StepSeconds(0.9f);
    EXPECT_TRUE(MarkerShown());
    StepSeconds(0.2f);
    EXPECT_FALSE(MarkerShown());

    // The game is paused: only the unscaled clock still runs out.
    handler->ChangeWeapon("samples/SamplePistol", "Pistol");
    Time::SetScale(0);
    StepSeconds(1.2f);
    EXPECT_EQ(MarkerShown(), c.shownAfterPausedSecond);
  }
  // Time scale outlives the loop, so it is put back for whatever runs next.
  Time::SetScale(1);
}

TEST_F(WeaponRadiusUITest, AMissingTemplateIsWarnedAboutAndTheCharacterGoesOnWithoutARing) {
  SceneObject* hero = MakeHero({{"WeaponRadiusPrefab", ""}});
  EXPECT_EQ(
      log->Count(LogLevel::Warning, "Hero : the HealthBar has no prefab associated to it, nothing will be displayed."),
      1);
  EXPECT_EQ(ui->Marker(), nullptr);
  EXPECT_EQ(hero->FindChild("WeaponRadius"), nullptr);
  handler->ChangeWeapon("samples/SamplePistol", "Pistol");
  ui->ShowUi(true);
  StepFrames(2);
  EXPECT_NE(handler->CurrentWeapon(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(WeaponRadiusUITest, DestroyingTheCharacterEndsTheRingsTweens) {
  SceneObject* hero = MakeHero(nlohmann::json::object());
  handler->ChangeWeapon("weapons/SMG", "SMG");
  StepFrames(1);
  // Without a running tween here, the zero count at the end would prove nothing.
  ASSERT_GT(Tweens::Find()->ActiveCount(), 0);
  Destroy(hero);
  StepFrames(2);
  EXPECT_EQ(Tweens::Find()->ActiveCount(), 0);
}

TEST_F(WeaponRadiusUITest, AnUnknownClockIsReportedAndTheUnscaledOneKept) {
  MakeHero({{"TimeScale", "Sometimes"}});
  EXPECT_EQ(log->Count(LogLevel::Error, "TimeScale"), 1);
  EXPECT_EQ(ui->TimeScale, TimeScales::UnscaledTime);
}
