/*
 * Follows a camera event from Trigger over the event bus to the CameraController, which hands its
 * target to the VirtualCamera used by the rig. Target and following are separate states: the
 * camera gets something to follow once both are set, in either order. Events are delivered inside
 * Trigger, so controller and camera are read right after it, while the position of the brain
 * object is read after a stepped frame.
 */
#include "framework/events/CameraEvent.h"

#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "framework/events/CameraController.h"
#include "support/TestWorld.h"

#include <vector>

using namespace engine;
using namespace framework;

namespace {
/// Records what every delivered event said, in order.
class Recorder : public EventListener<CameraEvent> {
public:
  // The bus is given this object's address, so the destructor has to take it off again before the
  // recorder goes out of scope.
  Recorder() { EventBus<CameraEvent>::Add(this); }
  ~Recorder() override { EventBus<CameraEvent>::Remove(this); }
  // Copies type and target out, as the event is only lent for the length of the call.
  void OnEvent(const CameraEvent& e) override { seen.push_back({e.EventType, e.Target.Get()}); }
  struct Seen {
    CameraEventType type;
    SceneObject* target;
  };
  std::vector<Seen> seen;
};

/// Raises a nested event while the first one is being delivered.
class Relay : public EventListener<CameraEvent> {
public:
  Relay() { EventBus<CameraEvent>::Add(this); }
  ~Relay() override { EventBus<CameraEvent>::Remove(this); }
  void OnEvent(const CameraEvent& e) override {
    // The nested StopFollowing comes back to this listener as well; the test on the type keeps it
    // from raising events without end.
    if (e.EventType == CameraEventType::SetTargetCharacter) CameraEvent::Trigger(CameraEventType::StopFollowing);
  }
};
} // namespace

/// The gameplay camera of a rig, driven by camera events, and the player it should follow.
class CameraEventTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The rig finds its brain and camera by scene path, so "Cameras/Brain" and "Cameras/Gameplay"
    // must match the node names.
    SceneObject* root = Build(std::string(R"({"name": "Cameras", "children": [
        {"name": "Brain"},
        {"name": "Rig", "components": [{"type": "CameraRig", "_brain": "Cameras/Brain",
                                        "_cameras": ["Cameras/Gameplay"]}]},
        {"name": "Gameplay", "position": [0, 30, 0], "components": [
            {"type": "VirtualCamera", "_followOffset": [0, 15, -10]}, {"type": "CameraController"}]}]})"));
    ASSERT_NE(root, nullptr);
    brain = root->FindChild("Brain");
    gameplay = root->FindChild("Gameplay")->Get<VirtualCamera>();
    controller = root->FindChild("Gameplay")->Get<CameraController>();
    player = &GetScene().Create("Player");
    player->GetTransform().SetPosition({4, 0, 4});
  }
  SceneObject* brain = nullptr;
  VirtualCamera* gameplay = nullptr;
  CameraController* controller = nullptr;
  SceneObject* player = nullptr;
};

TEST_F(CameraEventTest, SetTargetThenStartFollowingMakesTheCameraFollowThePlayer) {
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, player);
  EXPECT_EQ(controller->Target(), player);
  EXPECT_EQ(gameplay->Follow(), nullptr); // not until following starts
  CameraEvent::Trigger(CameraEventType::StartFollowing);
  EXPECT_EQ(gameplay->Follow(), player);
  StepFrames(1);
  // The player at (4, 0, 4) plus the follow offset (0, 15, -10). The camera's own starting height
  // of 30 plays no part, and one frame is enough to get there.
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(4, 15, -6));
  player->GetTransform().SetPosition({10, 0, 0});
  StepFrames(1);
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(10, 15, -10));

  CameraEvent::Trigger(CameraEventType::StopFollowing);
  EXPECT_EQ(gameplay->Follow(), nullptr);
  player->GetTransform().SetPosition({50, 0, 50});
  StepFrames(1);
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(10, 15, -10)); // holds the last view
}

TEST_F(CameraEventTest, NewTargetWhileFollowingIsFollowedAtOnceAndDeadTargetsAreDropped) {
  // The reverse order of the test above: following is on without a target, so Follow stays null
  // until one arrives and then takes it without another StartFollowing.
  CameraEvent::Trigger(CameraEventType::StartFollowing);
  EXPECT_TRUE(controller->Following());
  EXPECT_EQ(gameplay->Follow(), nullptr);
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, player);
  EXPECT_EQ(gameplay->Follow(), player);
  // No event announces the loss; both references must read null after the next frame.
  Destroy(player);
  StepFrames(1);
  EXPECT_EQ(gameplay->Follow(), nullptr);
  EXPECT_EQ(controller->Target(), nullptr);
}

TEST_F(CameraEventTest, DisabledControllerIgnoresEvents) {
  controller->SetEnabled(false);
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, player);
  CameraEvent::Trigger(CameraEventType::StartFollowing);
  // An enabled controller would now hold the player in both places, so two nulls show that neither
  // event was taken.
  EXPECT_EQ(gameplay->Follow(), nullptr);
  EXPECT_EQ(controller->Target(), nullptr);
}

TEST_F(CameraEventTest, NestedEventDoesNotChangeWhatLaterListenersRead) {
  Relay relay;
  Recorder recorder; // registered after the relay: gets the nested event first, then the outer one
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, player);
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[0].type, CameraEventType::StopFollowing);
  // If the nested event overwrote the one being delivered, this entry would read StopFollowing as
  // well. The outer event must reach the recorder with its own type and target.
  EXPECT_EQ(recorder.seen[1].type, CameraEventType::SetTargetCharacter);
  EXPECT_EQ(recorder.seen[1].target, player);
}

// Runs on the plain TestWorld, because the fixture above would put a working camera into the
// scene. The controller still stores the target without a camera, and the closing frame steps it
// in that state.
TEST_F(TestWorld, ControllerWithoutAVirtualCameraReportsItAndIgnoresEvents) {
  SceneObject* o = Build(std::string(R"({"name": "Lonely", "components": [{"type": "CameraController"}]})"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "'_virtualCamera'"), 1);
  EXPECT_TRUE(log->Contains("Lonely"));
  SceneObject& player = GetScene().Create("Player");
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, &player);
  CameraEvent::Trigger(CameraEventType::StartFollowing);
  EXPECT_EQ(o->Get<CameraController>()->Target(), &player);
  StepFrames(1);
}
