#include "framework/character/BodyMotion.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/Shape.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/MeleeWeapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "support/TestWorld.h"

#include <algorithm>

using namespace engine;
using namespace framework;

namespace {
Vec3 Drawn(const Shape& s, const Vec3& local = Vec3(0)) { return Vec3(s.ModelMatrix() * Vec4(local, 1)); }
Vec3 Unposed(const Shape& s, const Vec3& local = Vec3(0)) {
  return Vec3(s.GetTransform().WorldMatrix() * Vec4(s.offset + local, 1));
}

// A survivor as the templates build one: a capsule body with a head on its model object, a blob
// shadow beside the model, a club in its hands.
class BodyMotionTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    root = Build(R"({"name": "Walker", "components": [
        {"type": "Character", "Model": "./Model"},
        {"type": "Health", "InitialHealth": 10, "MaximumHealth": 10, "SwitchOffOnDeath": false},
        {"type": "WeaponHandler", "InitialWeapon": "samples/SampleClub"}],
      "children": [
        {"name": "Shadow", "components": [{"type": "Shape", "shape": "disc"}, {"type": "BlobShadow"}]},
        {"name": "Model", "components": [
          {"type": "Shape", "shape": "capsule", "size": [0.9, 2, 0.9], "offset": [0, 1, 0]},
          {"type": "BodyMotion", "BobHeight": 0.08, "BobFullSpeed": 4, "FallSeconds": 0.6, "FallLift": 0.45,
           "SinkDelay": 1, "SinkSeconds": 0.5, "LungeDistance": 0.3, "LungeLean": 10}],
         "children": [{"name": "Head", "position": [0, 1.7, 0], "components": [{"type": "Shape", "shape": "sphere"}]}]}]})");
    StepFrames(1);
    body = root->FindChild("Model")->Get<Shape>();
    head = root->FindPath("Model/Head")->Get<Shape>();
    shadow = root->FindChild("Shadow")->Get<BlobShadow>();
    health = root->Get<Health>();
  }
  // The feet as the body is drawn (the body shape's own origin, under its offset).
  Vec3 DrawnFeet() { return Drawn(*body, Vec3(0, -1, 0)); }
  void ExpectUnposed() {
    EXPECT_NEAR(glm::distance(Drawn(*head), Unposed(*head)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(Drawn(*body), Unposed(*body)), 0, 1e-5f);
  }
  SceneObject* root = nullptr;
  Shape* body = nullptr;
  Shape* head = nullptr;
  BlobShadow* shadow = nullptr;
  Health* health = nullptr;
};
} // namespace

TEST_F(BodyMotionTest, TheWalkBobsTheDrawnBodyByItsSpeedAndNeverMovesTheObject) {
  struct Case {
    float speed;
    float highest; // the bounce's top
  };
  for (const Case c : {Case{0, 0}, Case{2, 0.04f}, Case{4, 0.08f}, Case{7, 0.08f}}) {
    SCOPED_TRACE(c.speed);
    float top = 0;
    for (int frame = 0; frame < 120; ++frame) {
      root->GetTransform().Translate(Vec3(c.speed / 60.0f, 0, 0));
      StepFrames(1);
      // The object and the feet it stands on stay where the walk put them.
      ASSERT_FLOAT_EQ(root->GetTransform().Position().y, 0);
      if (frame >= 60) top = std::max(top, DrawnFeet().y);
    }
    EXPECT_NEAR(top, c.highest, 0.006f);
  }
  // Standing again, the bob dies away.
  StepSeconds(1);
  EXPECT_NEAR(DrawnFeet().y, 0, 1e-3f);
}

TEST_F(BodyMotionTest, TheBodyLungesIntoEachMeleeSwingBeforeItsHitAndComesBack) {
  auto* club = dynamic_cast<MeleeWeapon*>(root->Get<WeaponHandler>()->CurrentWeapon());
  ASSERT_NE(club, nullptr); // 0.1 s wind-up, 0.25 s on
  const Vec3 forward = root->FindChild("Model")->GetTransform().Forward();
  club->WeaponInputStart();
  StepFrames(1);
  club->WeaponInputStop();
  StepSeconds(0.05f);
  const float halfway = glm::dot(DrawnFeet() - root->GetTransform().Position(), forward);
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.25f);
  EXPECT_FALSE(club->AreaActive());
  StepSeconds(0.1f); // the hit: fully forward and leaning into it
  ASSERT_TRUE(club->AreaActive());
  EXPECT_NEAR(glm::dot(DrawnFeet() - root->GetTransform().Position(), forward), 0.3f, 1e-3f);
  EXPECT_GT(glm::dot(Drawn(*head) - Unposed(*head), forward), 0.3f);
  EXPECT_EQ(root->GetTransform().Position(), Vec3(0));
  StepSeconds(0.5f);
  ExpectUnposed();
}

// The survivor tips over backwards in FallSeconds and lies on the ground, not in it; a revive
// stands it up again at once.
TEST_F(BodyMotionTest, ADeathTipsTheBodyOverForItsFallTimeAndARevivalStandsItUp) {
  const Vec3 back = -root->FindChild("Model")->GetTransform().Forward();
  health->Kill();
  StepSeconds(0.3f);
  const float tilt = glm::degrees(std::acos(glm::dot(glm::normalize(Drawn(*head) - DrawnFeet()), math::Up)));
  EXPECT_NEAR(tilt, 90.0f * 0.25f, 4.0f);
  StepSeconds(0.35f);
  const Vec3 lying = Drawn(*head);
  EXPECT_NEAR(lying.y, 0.45f, 0.02f);
  EXPECT_NEAR(glm::dot(lying, back), 1.7f, 0.05f);
  EXPECT_EQ(root->GetTransform().Position(), Vec3(0));
  health->Revive();
  StepFrames(1);
  ExpectUnposed();
}

// Some time after the fall the body is pressed into the ground with its shadow; a body taken out
// mid-sink (an enemy back into its pool) comes back whole.
TEST_F(BodyMotionTest, ASinkingBodyGoesIntoTheGroundAndAPooledOneReturnsWhole) {
  const float shadowSize = shadow->GetTransform().LocalScale().x;
  health->Kill();
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(shadow->Strength(), 1);
  StepSeconds(0.25f);
  EXPECT_GT(shadow->Strength(), 0.1f);
  EXPECT_LT(shadow->Strength(), 0.9f);
  StepSeconds(0.3f);
  // Pressed flat onto the ground and just under it.
  EXPECT_LE(Drawn(*head).y, 0);
  EXPECT_GT(Drawn(*head).y, -0.05f);
  EXPECT_NEAR(shadow->Strength(), 0, 1e-6f);
  EXPECT_NEAR(shadow->GetTransform().LocalScale().x, 0, 1e-6f);

  root->SetActive(false);
  health->Revive();
  root->GetTransform().SetPosition(Vec3(5, 0, 5));
  root->SetActive(true);
  ExpectUnposed();
  EXPECT_FLOAT_EQ(shadow->Strength(), 1);
  EXPECT_FLOAT_EQ(shadow->GetTransform().LocalScale().x, shadowSize);
  StepFrames(1);
  ExpectUnposed();
}
