/*
 * Plays the camp in a started world: the player is moved between fixed spots, time is stepped, and
 * the tests read the refill marker, the raised event names, the shown panels and the workbench.
 * Both the refill offer and the workbench depend on the tutorial stage in PlayerData. Starting the
 * world loads the saved record, so a stage set by hand comes after StartWorld, while a saved one
 * is written before it.
 */
#include "game/Levels/Camp/Camp.h"

#include "../../Managers/DayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "framework/character/Character.h"
#include "game/Base/ChildTrigger.h"
#include "game/Levels/Camp/Workbench.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using CampTest = DayTest;

// The path has to name an object in the scene, since the result is dereferenced at once. Inactive
// objects must be found too, because several tests expect false here.
bool Active(Scene& s, const std::string& path) { return s.Find(path)->ActiveSelf(); }
} // namespace

TEST_F(CampTest, StandingInTheAreaWhenRefillsBecomeAllowedGivesOnlyTheMarker) {
  StartWorld();
  FinishTutorial();
  MovePlayerTo(OutsideCamp);
  // The player enters while refills are not allowed yet, so this entry brings no offer. When they
  // become allowed later, only the marker and its event follow; the offer needs a new entry, which
  // is why the player steps out and back in further down.
  MovePlayerTo(InRefillArea);
  EXPECT_FALSE(Active(GetScene(), "Camp/RefillArea/Mark"));
  // Leaving the camp started the wait. The pause test finds the marker still off after 29.8 s, and
  // here it has to be on after 30.6 s.
  StepSeconds(30.6f);
  EXPECT_TRUE(Active(GetScene(), "Camp/RefillArea/Mark"));
  EXPECT_EQ(names.Count("RefillAreaEnabled"), 1);
  EXPECT_FALSE(Shown("Results"));
  StepSeconds(2);
  EXPECT_EQ(names.Count("RefillAreaEnabled"), 1) << "raised once per switch-on, not per check";

  MovePlayerTo(InCampOutsideAreas);
  MovePlayerTo(InRefillArea);
  EXPECT_TRUE(Shown("Results"));
  EXPECT_EQ(names.Count("RefillOffer"), 1);
  EXPECT_EQ(LiveCamera(), Camera("RefillOffer"));
  // The offer is up: refills are no longer offered, and the marker follows within 0.5 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(Active(GetScene(), "Camp/RefillArea/Mark"));
}

TEST_F(CampTest, DuringTheRefillStageEveryEntryOffersAndTheMarkerIsOnAtOnce) {
  StartWorld();
  // The player never left the camp and the tutorial is not finished, so no 30 s wait is involved:
  // stage 2 alone allows refills, and 0.6 s is enough for the marker to follow.
  PlayerData::Instance().TutorialStage = 2;
  StepSeconds(0.6f);
  EXPECT_TRUE(Active(GetScene(), "Camp/RefillArea/Mark"));
  MovePlayerTo(InRefillArea);
  EXPECT_EQ(names.Count("RefillOffer"), 1);
  MovePlayerTo(InCampOutsideAreas);
  MovePlayerTo(InRefillArea);
  EXPECT_EQ(names.Count("RefillOffer"), 2);
}

TEST_F(CampTest, TheMarkerStaysAsItIsWhilePaused) {
  StartWorld();
  FinishTutorial();
  MovePlayerTo(OutsideCamp);
  // Stops just short of the switch-on, so a timer that kept running through the 120 paused frames
  // would show the marker too early. One more second after the pause takes it over the limit.
  StepSeconds(29.8f);
  manager->Pause();
  StepFrames(120);
  EXPECT_FALSE(Active(GetScene(), "Camp/RefillArea/Mark"));
  manager->UnPause();
  StepSeconds(1);
  EXPECT_TRUE(Active(GetScene(), "Camp/RefillArea/Mark"));
}

TEST_F(CampTest, TheOfferCameraTargetStaysHalfwayBetweenCampfireAndPlayer) {
  StartWorld();
  MovePlayerTo(InCampOutsideAreas);
  const Vec3 fire = GetScene().Find("Camp/Campfire")->GetTransform().Position();
  const Vec3 target = GetScene().Find("Camp/CameraTarget")->GetTransform().Position();
  const Vec3 feet = player->GetTransform().Position();
  // The midpoint is taken on all three axes: a fire at x 80 and feet at x 90 would put the target
  // at x 85.
  EXPECT_NEAR(glm::distance(target, (fire + feet) * 0.5f), 0, 1e-3);
  auto* camp = GetScene().Find("Camp")->Get<Camp>();
  EXPECT_EQ(camp->GetRestingPoint(), GetScene().Find("Camp/Rest")->GetTransform().Position());
}

TEST_F(CampTest, OnlyThePlayerCountsAndACampWithoutAreaReportsNothing) {
  StartWorld();
  FinishTutorial();
  // The stray can move through triggers like the player but carries no "Player" tag, so neither
  // its leaving the camp nor its arrival at the workbench may have an effect.
  Build(R"({"name": "Stray", "position": [88.5, 0.17, -440], "components": [
    {"type": "MotionController", "useGravity": false}]})");
  SceneObject* stray = GetScene().Find("Stray");
  stray->Get<MotionController>()->Teleport(InCampOutsideAreas);
  StepFrames(3);
  stray->Get<MotionController>()->Teleport(OutsideCamp);
  StepFrames(3);
  StepSeconds(31);
  EXPECT_FALSE(manager->CanRefill()) << "a stray object leaving the camp starts no timer";
  stray->Get<MotionController>()->Teleport(AtWorkbench);
  StepFrames(3);
  EXPECT_FALSE(Shown("Workbench"));

  // The trigger is taken away before the camp is switched off and on, so the camp comes back
  // without an area. The real player then leaves and waits 31 s, and still no refill is allowed.
  GetScene().Find("Camp")->Get<Camp>()->_campAreaTrigger = nullptr;
  GetScene().Find("Camp")->SetActive(false);
  GetScene().Find("Camp")->SetActive(true);
  MovePlayerTo(OutsideCamp);
  StepSeconds(31);
  EXPECT_FALSE(manager->CanRefill());
}

TEST_F(CampTest, WorkbenchAccessFollowsTheTutorialStage) {
  StartWorld();
  struct Case {
    int stage;
    bool trigger, active, tutorial;
  };
  auto* bench = GetScene().Find("Camp/Workbench")->Get<Workbench>();
  // Stage 2 opens the workbench, and among the stages listed its tutorial object shows at 3 alone:
  // by 5 it is gone while the bench stays open.
  for (Case c : {Case{0, false, false, false}, Case{1, false, false, false}, Case{2, true, true, false},
                 Case{3, true, true, true}, Case{5, true, true, false}}) {
    PlayerData::Instance().TutorialStage = c.stage;
    // The bench takes up a changed stage on an event. This loop uses the completed stage, the part
    // below uses "Refill", and both have to work.
    GameEvent::Trigger("TutorialStageCompleted");
    EXPECT_EQ(bench->_trigger->Enabled(), c.trigger) << "stage " << c.stage;
    EXPECT_EQ(Active(GetScene(), "Camp/Workbench/Active"), c.active) << "stage " << c.stage;
    EXPECT_EQ(Active(GetScene(), "Camp/Workbench/Tutorial"), c.tutorial) << "stage " << c.stage;
  }
  PlayerData::Instance().TutorialStage = 1;
  GameEvent::Trigger("Refill");
  MovePlayerTo(AtWorkbench);
  EXPECT_FALSE(Shown("Workbench")) << "trigger off before the tutorial reaches it";
  // Steps away while the trigger is still off, so that the next move is a fresh entry into an
  // enabled trigger.
  MovePlayerTo(InCampOutsideAreas);
  PlayerData::Instance().TutorialStage = 3;
  GameEvent::Trigger("Refill");
  MovePlayerTo(AtWorkbench);
  EXPECT_TRUE(Shown("Workbench"));
  EXPECT_EQ(names.Count("WorkbenchActivate"), 1);
}

TEST_F(CampTest, OnLoadTheWorkbenchReadsTheLoadedStage) {
  // Written before the world starts, and no event is raised by the test, so the bench can only
  // have its state from loading.
  WriteSave("PlayerData.playerData", nlohmann::json{{"TutorialStage", 3}, {"Day", 4}});
  StartWorld();
  EXPECT_EQ(PlayerData::Instance().TutorialStage, 3);
  EXPECT_TRUE(Active(GetScene(), "Camp/Workbench/Tutorial"));
  EXPECT_TRUE(GetScene().Find("Camp/Workbench")->Get<Workbench>()->_trigger->Enabled());
}
