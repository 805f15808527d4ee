/*
 * Checks that an EffectPlayer plays the effects on its own object and on its child, and that
 * sounds and flashes come out through the global EffectSink. Tests build the player, may call
 * Initialization to name the object acted on, then call Play and look at what the recording sink
 * holds or at the target's scale.
 */
#include "framework/feedback/EffectPlayer.h"

#include "framework/feedback/EffectSink.h"
#include "framework/feedback/ScalePulseEffect.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
struct RecordingSink : EffectSink {
  struct Sound {
    std::string name;
    Vec3 position;
    float volume;
    float pitch;
  };
  std::vector<Sound> sounds;
  std::vector<std::string> flashes;
  void PlaySound(const std::string& s, const Vec3& p, float v, float pitch) override {
    sounds.push_back({s, p, v, pitch});
  }
  void Flash(SceneObject& target, const Vec4&, float) override { flashes.push_back(target.Name()); }
};

class EffectPlayerTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    EffectSink::Set(&sink);
  }
  void TearDown() override {
    // The sink is a member of the fixture but is registered globally, so it must be unset before
    // the fixture is destroyed.
    EffectSink::Set(nullptr);
    TestWorld::TearDown();
  }
  EffectPlayer& Make() {
    // Equal volume limits take chance out of the volume, so it can be compared exactly; pitch
    // keeps a range and is checked against its ends.
    SceneObject* o = Build(R"({"name": "HitFeedback", "components": [
        {"type": "EffectPlayer", "Intensity": 0.5},
        {"type": "SoundEffect", "Sound": "Hit", "MinVolume": 0.8, "MaxVolume": 0.8, "MinPitch": 0.9, "MaxPitch": 1.1}],
      "children": [{"name": "Pop", "components": [
        {"type": "FlashEffect", "Color": "#ff0000", "Duration": 0.1},
        {"type": "ScalePulseEffect", "PeakScale": 1.5, "Duration": 0.2}]}]})");
    return *o->Get<EffectPlayer>();
  }
  RecordingSink sink;
};
} // namespace

TEST_F(EffectPlayerTest, PlayingSendsEverySoundAndFlashWithTheOwnerAsDefaultTarget) {
  EffectPlayer& fx = Make();
  SceneObject& zombie = GetScene().Create("Zombie");
  fx.Initialization(&zombie);
  fx.Play(Vec3(1, 2, 3), 2.0f);
  EXPECT_EQ(fx.PlayCount(), 1);
  ASSERT_EQ(sink.sounds.size(), 1u);
  EXPECT_EQ(sink.sounds[0].name, "Hit");
  EXPECT_NEAR(glm::distance(sink.sounds[0].position, Vec3(1, 2, 3)), 0, 1e-6);
  EXPECT_FLOAT_EQ(sink.sounds[0].volume, 0.8f); // 0.8 x intensity 2 x player intensity 0.5
  EXPECT_GE(sink.sounds[0].pitch, 0.9f);
  EXPECT_LE(sink.sounds[0].pitch, 1.1f);
  EXPECT_EQ(sink.flashes, std::vector<std::string>{"Zombie"});

  // An inactive player ignores Play altogether: neither the count nor the sink changes.
  fx.Active = false;
  fx.Play(Vec3(0));
  EXPECT_EQ(fx.PlayCount(), 1);
  EXPECT_EQ(sink.sounds.size(), 1u);
}

TEST_F(EffectPlayerTest, AScalePulseGrowsAndReturnsToTheScaleItStartedFromEvenWhenRestarted) {
  EffectPlayer& fx = Make();
  SceneObject& crate = GetScene().Create("Crate");
  // Starting from 2 tells a return to the start from a reset to 1. The peak is relative to it, up
  // to 2 x 1.5 = 3, hence the expected 2.5 or more halfway through.
  crate.GetTransform().SetLocalScale(Vec3(2));
  fx.Initialization(&crate);
  fx.Play(Vec3(0));
  StepSeconds(0.1f);
  EXPECT_GT(crate.GetTransform().LocalScale().x, 2.5f);
  // Restarts the pulse while the crate is enlarged. If it took the present scale as its base, it
  // would end above 2.5 and not at 2.
  fx.Play(Vec3(0));
  StepSeconds(0.25f);
  EXPECT_FALSE(fx.Object().FindChild("Pop")->Get<ScalePulseEffect>()->Running());
  EXPECT_NEAR(glm::distance(crate.GetTransform().LocalScale(), Vec3(2)), 0, 1e-6);
}

TEST_F(EffectPlayerTest, WithoutASinkEffectsStillCountTheirPlays) {
  // Undoes what SetUp installed. Play also runs without Initialization here, and must still keep
  // its count and last position.
  EffectSink::Set(nullptr);
  EffectPlayer& fx = Make();
  fx.Play(Vec3(0));
  fx.Play(Vec3(4, 0, 0));
  EXPECT_EQ(fx.PlayCount(), 2);
  EXPECT_NEAR(fx.LastPosition().x, 4, 1e-6);
}
