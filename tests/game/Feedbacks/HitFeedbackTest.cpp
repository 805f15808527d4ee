/*
 * Checks how a hit on the player is heard and seen: a hurt sound whose pitch follows the remaining
 * health, and an indicator whose opacity follows a curve. In the scene that BuildScene loads,
 * damage to the health plays the effect on its Hurt child, which runs both feedbacks. A sink
 * records the pitch of each sound, and the indicator is read through Alpha() as time is stepped.
 * The pitch formula and the flash are also tested directly, without a hit.
 */
#include "../GameTest.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiGroup.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/feedback/EffectSink.h"
#include "framework/health/Health.h"
#include "game/Feedbacks/DamageIndicatorPlayFeedback.h"
#include "game/Feedbacks/HealthSoundFeedback.h"
#include "game/UI/DamageIndicatorUi.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

using game::DamageIndicatorUi;
using game::HealthSoundFeedback;

namespace {
// Takes the place of the sound output and keeps the pitches in the order played, so that a hit is
// found by its index.
struct PitchSink : EffectSink {
  std::vector<float> pitches;
  void PlaySound(const std::string&, const Vec3&, float, float pitch) override { pitches.push_back(pitch); }
};

// The player as the demo map has it, reduced to what a hit touches: health with its damage
// feedback (health-driven hurt sound and the indicator flash) and the UI manager's indicator.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "DamageIndicator", "components": [
      {"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1]},
      {"type": "AnimatedView", "Duration": 0},
      {"type": "UiGroup", "BlocksRaycasts": false},
      {"type": "DamageIndicatorUi", "_indicatorVisibleTime": 0.4,
       "_indicatorVisibilityCurve": {"keys": [[0, 0, 5, 5], [0.2, 1, -1.25, -1.25], [1, 0, -1.25, -1.25]]}}]}]},
  {"name": "UI", "components": [{"type": "UIManager", "_damageIndicatorUi": "/Canvas/DamageIndicator"}]},
  {"name": "Player", "components": [
    {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100, "DamageEffect": "./Hurt"}],
   "children": [{"name": "Hurt", "components": [
     {"type": "EffectPlayer"},
     {"type": "HealthSoundFeedback", "Sound": "player_hurt", "MinPitch": 0.8, "MaxPitch": 1.2},
     {"type": "DamageIndicatorPlayFeedback"}]}]}]})";

class HitFeedbackTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    EffectSink::Set(&sink);
  }
  void TearDown() override {
    // The sink is a member of the fixture and was installed by address, so it has to be taken out
    // before the fixture goes away.
    EffectSink::Set(nullptr);
    GameTest::TearDown();
  }
  // Not every test calls this: the ones for the formula and for a feedback without health run with
  // both pointers null.
  void BuildScene() {
    Templates::BuildScene(nlohmann::json::parse(kScene));
    health = Find<Health>();
    indicator = Find<DamageIndicatorUi>();
    ASSERT_TRUE(health && indicator);
  }
  PitchSink sink;
  Health* health = nullptr;
  DamageIndicatorUi* indicator = nullptr;
};
} // namespace

TEST_F(HitFeedbackTest, HealthPitchRunsFromMaximumAtFullToMinimumAtNone) {
  struct Case {
    float current, maximum, addition, pitch;
  };
  // Half health gives 0.8 + 0.5 * 0.4 = 1.0. A health of 150 out of 100 counts as full, and a
  // maximum of 0 gives the minimum pitch. The addition comes last and may leave the range, as in
  // 1.2 + 0.05 = 1.25.
  for (Case c : {Case{100, 100, 0, 1.2f}, Case{50, 100, 0, 1.0f}, Case{0, 100, 0, 0.8f}, Case{150, 100, 0, 1.2f},
                 Case{100, 100, 0.05f, 1.25f}, Case{0, 100, -0.05f, 0.75f}, Case{5, 0, 0, 0.8f}})
    EXPECT_FLOAT_EQ(HealthSoundFeedback::HealthPitch(0.8f, 1.2f, c.current, c.maximum, c.addition), c.pitch)
        << c.current << "/" << c.maximum << " + " << c.addition;
}

TEST_F(HitFeedbackTest, EveryHitPlaysTheHurtSoundAtTheHealthPitchAndFlashesTheIndicator) {
  BuildScene();
  // Hits of 50 take the health from 100 to 50 and then to 0; the sound hears the health after it.
  health->Damage(50, nullptr);
  StepFrames(1);
  health->Damage(50, nullptr);
  // No frame is stepped after the second hit, so the sound has to be played within Damage itself.
  ASSERT_EQ(sink.pitches.size(), 2u);
  EXPECT_FLOAT_EQ(sink.pitches[0], 1.0f);
  EXPECT_FLOAT_EQ(sink.pitches[1], 0.8f);
  // 0.08 s is 0.2 of the 0.4 s flash, where the curve has its peak of 1; the low limit leaves room
  // for a frame or two of delay.
  StepSeconds(0.08f);
  EXPECT_GT(indicator->Alpha(), 0.3f) << "the hit flashes the indicator";
}

TEST_F(HitFeedbackTest, WithoutHealthInItsParentsThePitchIsThePlainRandomOne) {
  // Equal limits make the random pitch predictable. If the addition were applied, the result would
  // be 1.8.
  Build(R"({"name": "Loose", "components": [{"type": "EffectPlayer"},
    {"type": "HealthSoundFeedback", "Sound": "x", "MinPitch": 1.3, "MaxPitch": 1.3, "PitchAdditionRandom": [0.5, 0.5]}]})")
      ->Get<EffectPlayer>()
      ->Play(Vec3(0));
  ASSERT_EQ(sink.pitches.size(), 1u);
  EXPECT_FLOAT_EQ(sink.pitches[0], 1.3f) << "no health: neither the health pitch nor the addition";
}

TEST_F(HitFeedbackTest, IndicatorFollowsItsCurveAndASecondHitRestartsTheFlash) {
  BuildScene();
  EXPECT_FLOAT_EQ(indicator->Alpha(), 0) << "starts invisible";
  const Curve& curve = indicator->_indicatorVisibilityCurve;
  indicator->OnDamage();
  StepFrames(1); // a tween made during a frame starts counting with the next one
  // Frames are 1/60 s, so the tween may be a frame off the wall time: allow the curve's change
  // over one frame either side.
  auto near = [&](double t) {
    // The curve runs from 0 to 1, so seconds are divided by the visible time of 0.4 s.
    const float at = curve.Evaluate(static_cast<float>(t / 0.4));
    // One frame on the curve's scale, about 0.042. On the rise, with a slope of 5, that alone
    // changes the alpha by about 0.2.
    const float frame = 1.0f / 60.0f / 0.4f;
    const float slack = std::max(std::abs(curve.Evaluate(static_cast<float>(t / 0.4) - frame) - at),
                                 std::abs(curve.Evaluate(static_cast<float>(t / 0.4) + frame) - at));
    return std::abs(indicator->Alpha() - at) <= slack + 0.02f;
  };
  double t = 0;
  float peak = 0;
  // The checks fall at 0.04, 0.08, 0.2 and 0.32 s, which are 0.1, 0.2, 0.5 and 0.8 on the curve:
  // the rise, the peak and two points of the fall.
  for (float step : {0.04f, 0.04f, 0.12f, 0.12f}) {
    StepSeconds(step);
    t += step;
    peak = std::max(peak, indicator->Alpha());
    EXPECT_TRUE(near(t)) << "alpha " << indicator->Alpha() << " at " << t << " s";
  }
  EXPECT_GT(peak, 0.9f);
  StepSeconds(0.2f);
  EXPECT_NEAR(indicator->Alpha(), 0, 1e-3) << "the flash is over";

  // Two hits 0.1 s apart: one flash that starts again at the second.
  indicator->OnDamage();
  StepFrames(1);
  StepSeconds(0.1f);
  indicator->OnDamage();
  // Read before the next frame: the second hit itself sets the alpha back to 0, from about 0.94
  // where the first flash had got to.
  EXPECT_FLOAT_EQ(indicator->Alpha(), 0);
  StepFrames(1);
  StepSeconds(0.08f);
  // Without the restart the flash would be at 0.18 s, with an alpha of about 0.69 instead of one
  // near the peak.
  EXPECT_TRUE(near(0.08)) << "counted from the second hit: alpha " << indicator->Alpha();
}
