/*
 * Checks that asking the camera manager for a camera raises its priority above the others, and
 * that the direction it gives for facing the camera is a usable unit vector, even during a blend.
 * Some tests use the whole camp world, while others build only the few cameras they need, because
 * the camp's rig blends in no time and would hide the blend case.
 */
#include "game/Managers/CameraManager.h"

#include "DayFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "framework/character/Character.h"
#include "framework/events/CameraController.h"
#include "game/Base/LayersManager.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using CameraManagerTest = DayTest;

// Order: gameplay, death, refill offer, refilling. The expected lists below rely on it.
std::vector<int> Priorities(CameraManager& m) {
  return {m.MainGameplayCamera()->Priority(), m.DeathCamera()->Priority(), m.RefillOfferCamera()->Priority(),
          m.RefillingCamera()->Priority()};
}
} // namespace

TEST_F(CameraManagerTest, TheCameraAskedForGets11AndAForeignOneLeavesAllAt1) {
  StartWorld();
  CameraManager& cams = *CameraManager::Instance();
  cams.ChangeCamera(cams.DeathCamera());
  EXPECT_EQ(Priorities(cams), (std::vector<int>{1, 11, 1, 1}));
  // The rig picks its live camera on a frame, not at the change of priority.
  StepFrames(1);
  EXPECT_EQ(LiveCamera(), cams.DeathCamera());

  // A camera the manager does not own keeps its own priority of 5, while the four fall back to 1;
  // null has the same effect on the four.
  SceneObject* stray = Build(R"({"name": "Stray", "components": [{"type": "VirtualCamera", "_priority": 5}]})");
  cams.ChangeCamera(stray->Get<VirtualCamera>());
  EXPECT_EQ(Priorities(cams), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(stray->Get<VirtualCamera>()->Priority(), 5);
  cams.ChangeCamera(nullptr);
  EXPECT_EQ(Priorities(cams), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(CameraManagerTest, DirectionToSeeInCameraPointsAtTheMainCamera) {
  StartWorld();
  const Vec3 p(88.5f, 0.17f, -495);
  const Vec3 d = CameraManager::Instance()->GetDirectionToSeeInCamera(p);
  const Vec3 cam = Camera::Main()->GetTransform().Position();
  EXPECT_NEAR(glm::length(d), 1, 1e-5);
  // Both vectors have length 1, so a dot product above 0.9999 means they are less than one degree
  // apart.
  EXPECT_GT(glm::dot(d, glm::normalize(cam - p)), 0.9999f);
  // At the camera's own position there is no direction; the result is zero instead of the NaN that
  // normalizing would give.
  EXPECT_EQ(CameraManager::Instance()->GetDirectionToSeeInCamera(cam), Vec3(0));
}

TEST_F(CameraManagerTest, TheTargetSetterMakesTheGameplayCameraFollowThePlayer) {
  Build(R"({"name": "Follow", "components": [{"type": "VirtualCamera", "_followOffset": [0, 12, -10]},
                                             {"type": "CameraController"}]})");
  SceneObject* hero =
      Build(R"({"name": "Hero", "components": [{"type": "Character"}, {"type": "CameraTargetSetter"}]})");
  StepFrames(1);
  auto* controller = Find<CameraController>();
  EXPECT_EQ(controller->Target(), hero);
  EXPECT_TRUE(controller->Following());
  EXPECT_EQ(Find<VirtualCamera>()->Follow(), hero);

  // An object without a character logs one error with its name and leaves the camera on the hero.
  Build(R"({"name": "NoCharacter", "components": [{"type": "CameraTargetSetter"}]})");
  StepFrames(1);
  EXPECT_EQ(log->Count(LogLevel::Error, "NoCharacter"), 1);
  EXPECT_EQ(controller->Target(), hero);
}

TEST_F(CameraManagerTest, GroundLayerComesFromTheLayerTable) {
  EXPECT_EQ(LayersManager::GroundLayer(), 3);
  EXPECT_EQ(LayersManager::GroundLayerMask(), 1u << 3);
}

TEST_F(CameraManagerTest, MidBlendTheDirectionAimsWhereTheCameraIsGoing) {
  // This rig takes 2 s to blend, long enough to ask for the direction on the way.
  Build(R"({"name": "Brain", "tag": "MainCamera", "position": [0, 10, -10], "components": [{"type": "Camera"},
    {"type": "CameraRig", "_blendTime": 2}]})");
  Build(R"({"name": "Near", "position": [0, 10, -10], "components": [{"type": "VirtualCamera", "_priority": 11,
    "_rig": "/Brain"}]})");
  Build(R"({"name": "Far", "position": [20, 5, 0], "components": [{"type": "VirtualCamera", "_priority": 1,
    "_rig": "/Brain"}]})");
  Build(R"({"name": "Cams", "components": [{"type": "CameraManager", "_mainGameplayCamera": "/Near",
    "_deathCamera": "/Far", "_refillOfferCamera": "/Near", "_refillingCamera": "/Near"}]})");
  StepFrames(2);
  CameraManager& cams = *CameraManager::Instance();
  cams.ChangeCamera(cams.DeathCamera());
  // A few frames into the blend the camera is still near (0, 10, -10), about 23 units from its
  // goal.
  StepFrames(3);
  ASSERT_GT(glm::distance(Camera::Main()->GetTransform().Position(), Vec3(20, 5, 0)), 5) << "still blending";
  const Vec3 d = cams.GetDirectionToSeeInCamera(Vec3(0));
  // Aiming at the camera's starting place instead would give a dot product of only about 0.17.
  EXPECT_GT(glm::dot(d, glm::normalize(Vec3(20, 5, 0))), 0.9999f);
}
