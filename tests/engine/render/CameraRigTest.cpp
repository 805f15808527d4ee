/*
 * Moves a brain object according to a set of virtual cameras and checks where it ends up. Priority
 * decides the live camera at once, while the brain follows during world steps, by a cut or a
 * blend. The CameraRigTest fixture registers four cameras, makes the first live and steps one
 * frame, so its tests start with the brain settled there. They then change priorities, enabled
 * state, targets or shake and step through the result. One test uses the plain TestWorld and
 * builds its rigs from scene data instead.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/World.h"
#include "support/TestWorld.h"

#include <array>

using namespace engine;

namespace {
// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped
// before comparing.
bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }
} // namespace

/// A rig with its own brain object and the game's four cameras at distinct poses.
class CameraRigTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    brain = &GetScene().Create("Main Camera");
    SceneObject& rigObject = GetScene().Create("Rig");
    rig = &rigObject.Add<CameraRig>();
    rig->SetBrain(brain);
    const char* names[] = {"Gameplay", "Death", "RefillOffer", "Refilling"};
    for (int i = 0; i < 4; ++i) {
      SceneObject& o = GetScene().Create(names[i]);
      o.GetTransform().SetPositionAndRotation(Vec3(10.0f * i, 20, -10), math::Euler(40, 90.0f * i, 0));
      cams[i] = &o.Add<VirtualCamera>();
      rig->Register(*cams[i]);
    }
    // What brings cameras into play: one at 11, the rest at 1.
    ChangeCamera(cams[0]);
    // The cut to the first camera happens in this frame; without it the brain would not yet be at
    // a camera when a test starts its first blend.
    world->StepFrames(1);
  }
  // Raises the given camera and lowers the others of the fixture. A camera that isn't in cams is
  // left untouched, and all four then end at 1.
  void ChangeCamera(const VirtualCamera* live) {
    for (VirtualCamera* c : cams) c->SetPriority(c == live ? 11 : 1);
  }
  bool BrainAt(const VirtualCamera& c) const {
    const Transform& b = brain->GetTransform();
    return glm::length(b.Position() - c.Position()) < 1e-4f && SameRotation(b.Rotation(), c.Rotation());
  }
  SceneObject* brain = nullptr;
  CameraRig* rig = nullptr;
  std::array<VirtualCamera*, 4> cams{};
};

TEST_F(CameraRigTest, TheCameraRaisedToElevenGoesLiveAndTheBrainEndsAtItsPose) {
  rig->BlendTime = 0.5f;
  EXPECT_EQ(rig->LiveCamera(), cams[0]);
  EXPECT_TRUE(BrainAt(*cams[0])); // the first live camera is a cut
  // Each round blends from the camera the previous one ended on. LiveCamera() must change as soon
  // as priorities do, while the brain is still on its way one frame later and arrives after the
  // full blend time.
  for (int i : {2, 1, 3, 0}) {
    SCOPED_TRACE(i);
    ChangeCamera(cams[i]);
    EXPECT_EQ(rig->LiveCamera(), cams[i]);
    world->StepFrames(1);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_FALSE(BrainAt(*cams[i]));
    world->StepSeconds(0.5f);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_TRUE(BrainAt(*cams[i]));
  }
}

TEST_F(CameraRigTest, BlendEasesInUnscaledTimeAndRunsWhilePaused) {
  const Vec3 from = cams[0]->Position();
  const Vec3 to = cams[1]->Position();
  Time::SetScale(0);
  ChangeCamera(cams[1]);
  world->StepFrames(15); // half of the default 0.5 s, in real time
  // InOutQuad is symmetric, so halfway in time is halfway in space: from (0, 20, -10) to (10, 20,
  // -10) the brain should be near (5, 20, -10).
  const float half = ease::Evaluate(Ease::InOutQuad, 0.5f);
  EXPECT_NEAR(glm::length(brain->GetTransform().Position() - glm::mix(from, to, half)), 0, 1e-3);
  world->StepFrames(15);
  EXPECT_TRUE(BrainAt(*cams[1]));
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts) {
  rig->BlendTime = 0;
  ChangeCamera(cams[3]);
  world->StepFrames(1);
  EXPECT_TRUE(BrainAt(*cams[3]));
}

TEST_F(CameraRigTest, CamerasOutsideTheRigLeaveItAlone) {
  SceneObject& strayObject = GetScene().Create("Stray");
  strayObject.GetTransform().SetPosition({500, 500, 500});
  VirtualCamera& stray = strayObject.Add<VirtualCamera>();
  stray.SetPriority(100);
  SceneObject& otherBrain = GetScene().Create("Other Brain");
  // This rig gets no brain, so it moves its own object, which is why that object ends at the stray
  // camera's position. The "Other Brain" object is never given to a rig and must stay at the
  // origin.
  CameraRig& other = GetScene().Create("Other Rig").Add<CameraRig>();
  other.Register(stray);
  // The stray camera passed to the game's camera switch: every camera of the rig ends at 1.
  ChangeCamera(&stray);
  world->StepSeconds(1);
  EXPECT_NE(rig->LiveCamera(), &stray);
  EXPECT_FALSE(rig->Contains(stray));
  // With all its cameras tied at 1 the rig still keeps one of them live; the stray's 100 doesn't
  // count because it was never registered here.
  EXPECT_EQ(rig->LiveCamera()->Priority(), 1);
  EXPECT_TRUE(BrainAt(*rig->LiveCamera()));
  EXPECT_EQ(other.LiveCamera(), &stray);
  EXPECT_EQ(otherBrain.GetTransform().Position(), Vec3(0)); // the other rig moves only its own object
  EXPECT_EQ(other.Object().GetTransform().Position(), Vec3(500, 500, 500));
}

TEST_F(CameraRigTest, TiesGoToTheCameraEnabledOrRaisedLast) {
  for (VirtualCamera* c : cams) c->SetPriority(5);
  // All four are equal at 5, so switching this camera off and on makes it the newest and it wins
  // the tie.
  cams[2]->SetEnabled(false);
  cams[2]->SetEnabled(true);
  EXPECT_EQ(rig->LiveCamera(), cams[2]);
  cams[1]->SetPriority(4);
  cams[1]->SetPriority(5); // raised back: newest among equals
  EXPECT_EQ(rig->LiveCamera(), cams[1]);
  cams[1]->SetEnabled(false);
  // The order of recency outlasts the winner: with camera 1 off, camera 2, the newest before it,
  // takes over again.
  EXPECT_EQ(rig->LiveCamera(), cams[2]);
}

TEST_F(CameraRigTest, DestroyedLiveCameraHandsOverToTheNextHighest) {
  ChangeCamera(cams[1]);
  // 7 is below camera 1's 11, so camera 3 stays in second place until the live camera is
  // destroyed.
  cams[3]->SetPriority(7);
  world->StepSeconds(1);
  Destroy(&cams[1]->Object());
  // This frame carries out the destruction and lets the rig pick its new camera; the following 0.5
  // s cover the default blend.
  world->StepFrames(1);
  world->StepSeconds(0.5f);
  EXPECT_EQ(rig->LiveCamera(), cams[3]);
  EXPECT_TRUE(BrainAt(*cams[3]));
}

TEST_F(CameraRigTest, FollowTargetWithOffsetAndLookAt) {
  SceneObject& player = GetScene().Create("Player");
  player.GetTransform().SetPosition({5, 0, 5});
  cams[0]->FollowOffset = {0, 15, -10};
  cams[0]->SetFollow(&player);
  cams[0]->SetLookAt(&player);
  world->StepFrames(1);
  // The offset is added along world axes and not turned by the camera's pitch: (5, 0, 5) + (0, 15,
  // -10) = (5, 15, -5). The camera is already live, so the brain follows within the frame without
  // a blend.
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(5, 15, -5));
  player.GetTransform().SetPosition({8, 0, 1});
  world->StepFrames(1);
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(8, 15, -9));
  const Vec3 look = glm::normalize(Vec3(0, -15, 10));
  EXPECT_NEAR(glm::length(brain->GetTransform().Forward() - look), 0, 1e-4);
  Destroy(&player);
  world->StepFrames(2); // a dead target leaves the camera where it was
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(8, 15, -9));
}

TEST_F(CameraRigTest, FieldOfViewBlendsWhenBothCamerasHaveOne) {
  cams[0]->FieldOfView = 40;
  cams[1]->FieldOfView = 60;
  world->StepFrames(1);
  EXPECT_EQ(rig->CurrentFov(), 40);
  ChangeCamera(cams[1]);
  world->StepFrames(15);
  // 15 frames are half the default blend, so the angle is midway between 40 and 60.
  EXPECT_NEAR(rig->CurrentFov(), 50, 1e-3);
  world->StepFrames(15);
  EXPECT_EQ(rig->CurrentFov(), 60);
  ChangeCamera(cams[2]); // no field of view of its own
  world->StepFrames(1);
  // 0 means no field of view to apply. With one side of the blend lacking a value, it drops to 0
  // in the first frame and doesn't fade from 60.
  EXPECT_EQ(rig->CurrentFov(), 0);
}

TEST_F(TestWorld, RigFromSceneDataJoinsConfiguredCamerasAndReportsAMissingBrain) {
  SceneObject* root = Build(std::string(R"({"name": "Cameras", "children": [
      {"name": "Brain"},
      {"name": "Rig", "components": [{"type": "CameraRig", "_brain": "Cameras/Brain", "_blendTime": 0.25,
                                      "_blendEase": "Linear", "_cameras": ["Cameras/A"]}]},
      {"name": "A", "position": [1, 2, 3], "components": [{"type": "VirtualCamera", "_priority": 3}]},
      {"name": "B", "position": [4, 5, 6], "components": [{"type": "VirtualCamera", "_priority": 2,
                                                          "_rig": "Cameras/Rig", "_fieldOfView": 55}]},
      {"name": "Broken", "components": [{"type": "CameraRig", "_brain": "Cameras/Nowhere"}]}]})"));
  ASSERT_NE(root, nullptr);
  // The rig lists camera A in its own data, while B joins through its "_rig" path. Both routes
  // must work, and A starts live with priority 3 against 2.
  auto* rig = root->FindChild("Rig")->Get<CameraRig>();
  auto* b = root->FindChild("B")->Get<VirtualCamera>();
  EXPECT_EQ(rig->BlendTime, 0.25f);
  EXPECT_EQ(rig->BlendEase, Ease::Linear);
  EXPECT_TRUE(rig->Contains(*b));
  StepFrames(1);
  EXPECT_EQ(root->FindChild("Brain")->GetTransform().Position(), Vec3(1, 2, 3));
  b->SetPriority(9);
  StepSeconds(0.25f);
  EXPECT_EQ(root->FindChild("Brain")->GetTransform().Position(), Vec3(4, 5, 6));
  EXPECT_EQ(rig->CurrentFov(), 55);

  EXPECT_EQ(log->Count(LogLevel::Error, "_brain"), 1);
  auto* broken = root->FindChild("Broken")->Get<CameraRig>();
  // A configured brain path that isn't found leaves this rig idle even with a camera registered:
  // its own object stays at the origin, unlike a rig for which no brain was ever set.
  broken->Register(*b);
  EXPECT_EQ(broken->Brain(), nullptr);
  StepFrames(2);
  EXPECT_EQ(broken->Object().GetTransform().Position(), Vec3(0));
  EXPECT_EQ(CameraRig::Current(), broken); // enabled last
}

TEST_F(CameraRigTest, AShakeStaysWithinItsAmplitudeDiesOutAndLeavesTheBrainOnItsCamera) {
  rig->Shake(0.2f, 0.3f);
  float largest = 0;
  for (int i = 0; i < 12; ++i) {
    world->StepFrames(1);
    const float off = glm::length(brain->GetTransform().Position() - cams[0]->Position());
    // The camera stands still, so the brain's distance from it is exactly the length of the shake
    // offset.
    EXPECT_NEAR(off, glm::length(rig->ShakeOffset()), 1e-4f);
    largest = std::max(largest, off);
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_LE(largest, 0.2f * 1.25f); // two waves, the second at 0.7
  // A weaker shake halfway through does not cut the stronger one short.
  rig->Shake(0.01f, 1.0f);
  // 12 frames and this 0.2 s make 0.4 s, past the first shake's 0.3 s. Had the weaker one been
  // accepted, its full second would still be running.
  world->StepSeconds(0.2f);
  EXPECT_FALSE(rig->Shaking());
  world->StepFrames(1);
  EXPECT_TRUE(BrainAt(*cams[0]));
}
