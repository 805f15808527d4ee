/*
 * Places a static trigger box and a kinematic body in a collision world and checks which enter,
 * stay and exit events each side records. The fixture sets the two apart, each with its own
 * recorder; a test then moves, resizes, switches off, relayers or destroys one of them, steps the
 * world and compares the folded kinds, such as ESX. A move needs a physics step before the logs
 * show it, while the exit caused by switching a collider off is expected with no step at all.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace {
// Has no trigger code of its own: all of it comes from the recorder.
class InheritedRecorder : public TriggerRecorder {
  SCRAPDAYS_COMPONENT(InheritedRecorder)
};

class Triggers : public PhysicsTest {
protected:
  // A 2 x 2 x 2 trigger at the origin and a kinematic body that starts outside it.
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = &Object("Zone", Vec3(0), "Triggers");
    BoxCollider(*zone, Vec3(2), true);
    zoneLog = &zone->Add<TriggerRecorder>();
    mover = &Object("Mover", Vec3(-3, 0, 0));
    BoxCollider(*mover, Vec3(0.5f));
    mover->Add<Body>().SetKinematic(true);
    moverLog = &mover->Add<TriggerRecorder>();
  }
  // Overlaps the zone while x is between -1.25 and 1.25: the zone's half size of 1 plus the
  // mover's 0.25. The start at -3 leaves a gap of 1.75.
  void MoveTo(float x) { mover->GetTransform().SetPosition(Vec3(x, 0, 0)); }
  SceneObject* zone = nullptr;
  SceneObject* mover = nullptr;
  TriggerRecorder* zoneLog = nullptr;
  TriggerRecorder* moverLog = nullptr;
};
} // namespace

TEST_F(Triggers, EnterStayExitReachBothObjects) {
  PhysicsSteps(2);
  EXPECT_TRUE(zoneLog->events.empty());
  MoveTo(0);
  PhysicsSteps(1);
  ASSERT_EQ(zoneLog->Kinds(), "E");
  EXPECT_EQ(zoneLog->events[0].other, "Mover");
  PhysicsSteps(3);
  // Kinds folds runs of stays into one S, so only Count can show that each of the three steps sent
  // one.
  EXPECT_EQ(zoneLog->Count('S'), 3);
  MoveTo(3);
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Kinds(), "ESX");
  EXPECT_EQ(moverLog->Kinds(), "ESX");
  EXPECT_EQ(moverLog->events[0].other, "Zone");
  EXPECT_EQ(moverLog->Count('X'), 1);
}

// Objects whose components have no trigger code are passed by; trigger code a type inherits is
// its own, and a listener that joins such an object later hears what follows.
TEST_F(Triggers, InheritedAndLateListenersHearTheirEvents) {
  SceneObject& late = Object("Late", Vec3(0));
  BoxCollider(late, Vec3(0.5f));
  late.Add<Body>().SetKinematic(true);
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Kinds(), "ES");
  // The pair already exists when this recorder joins, so its log begins with a stay and never gets
  // an enter.
  auto& log = late.Add<InheritedRecorder>();
  PhysicsSteps(2);
  EXPECT_EQ(log.Count('S'), 2);
  late.GetTransform().SetPosition(Vec3(0, 0, 5));
  PhysicsSteps(1);
  EXPECT_EQ(log.Kinds(), "SX");
  EXPECT_EQ(log.events.back().other, "Zone");
  EXPECT_EQ(zoneLog->Kinds(), "ESX");
}

TEST_F(Triggers, EnterAndExitCountOncePerPassEvenWhenTouchingTheEdge) {
  // The mover's edge (0.25 from its centre) just reaches the zone's edge at x = 1.
  MoveTo(1.2f);
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Kinds(), "ES");
  // The near edge is now at 1.3 - 0.25 = 1.05, just past the zone's edge at 1; at 1.2 it was at
  // 0.95, just inside.
  MoveTo(1.3f);
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Kinds(), "ESX");
}

TEST_F(Triggers, PairsWithoutBodyOrControllerReportNothing) {
  // The wall spans x 0 to 1, well inside the zone, so the silence comes from neither object having
  // a body, not from a miss.
  SceneObject& wall = Object("Wall", Vec3(0.5f, 0, 0));
  BoxCollider(wall, Vec3(1));
  auto& wallLog = wall.Add<TriggerRecorder>();
  PhysicsSteps(3);
  EXPECT_TRUE(wallLog.events.empty());
  EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(Triggers, DeactivatedWhileInsideSendsExitToTheOtherSideAtOnce) {
  MoveTo(0);
  PhysicsSteps(2);
  mover->SetActive(false);
  // No step in between: the exit is delivered as the collider leaves the world.
  EXPECT_EQ(zoneLog->Kinds(), "ESX");
  EXPECT_EQ(zoneLog->events.back().other, "Mover");
  // The side that was switched off gets no exit of its own, so after it returns its log reads ESE
  // while the zone's reads ESXE.
  EXPECT_EQ(moverLog->Kinds(), "ES");
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Count('X'), 1);
  mover->SetActive(true);
  PhysicsSteps(1);
  EXPECT_EQ(zoneLog->Kinds(), "ESXE");
  EXPECT_EQ(moverLog->Kinds(), "ESE");
}

TEST_F(Triggers, TriggerDisabledOrDestroyedWhileInsideSendsExitToTheMover) {
  MoveTo(0);
  PhysicsSteps(2);
  zone->Get<Collider>()->SetEnabled(false);
  EXPECT_EQ(moverLog->Kinds(), "ESX");
  EXPECT_EQ(zoneLog->Kinds(), "ES");
  zone->Get<Collider>()->SetEnabled(true);
  PhysicsSteps(1);
  EXPECT_EQ(moverLog->Kinds(), "ESXE");
  // The zone's recorder goes with it, so from here on only the mover's log may be read.
  Destroy(zone);
  world->Step(0.001f);
  EXPECT_EQ(moverLog->Kinds(), "ESXEX");
  PhysicsSteps(2);
  EXPECT_EQ(moverLog->Count('X'), 2);
}

TEST_F(Triggers, RadiusChangeEntersAndLeaves) {
  // 2 units beside the mover, whose box reaches 0.25 towards it.
  SceneObject& aura = Object("Aura", Vec3(-3, 0, 2), "Triggers");
  Collider& sphere = SphereCollider(aura, 0.5f, true);
  auto& auraLog = aura.Add<TriggerRecorder>();
  PhysicsSteps(2);
  EXPECT_TRUE(auraLog.events.empty());
  // The gap to the mover's box is 2 - 0.25 = 1.75, which a radius of 1.9 bridges and 1.6 does not.
  sphere.SetRadius(1.9f);
  PhysicsSteps(1);
  EXPECT_EQ(auraLog.Kinds(), "E");
  PhysicsSteps(1);
  EXPECT_EQ(auraLog.Kinds(), "ES");
  sphere.SetRadius(1.6f);
  PhysicsSteps(1);
  EXPECT_EQ(auraLog.Kinds(), "ESX");
}

TEST_F(Triggers, HandlerThatSwitchesTheOtherSideOffIsSafe) {
  // A pick-up that switches the picker off from its enter handler.
  zoneLog->react = [&](char kind, Collider& other) {
    if (kind == 'E') other.Object().SetActive(false);
  };
  MoveTo(0);
  PhysicsSteps(1);
  // The recorder stores the enter before it calls react, so the exit raised inside the handler
  // lands after it. The mover is off before its own enter is due and hears nothing.
  EXPECT_EQ(zoneLog->Kinds(), "EX");
  EXPECT_TRUE(moverLog->events.empty());
  PhysicsSteps(2);
  EXPECT_EQ(zoneLog->Kinds(), "EX");
}

TEST_F(Triggers, IgnoredLayerPairsMakeNoEvents) {
  CollisionWorld().IgnoreLayerCollision(Layers::NameToLayer("Triggers"), Layers::NameToLayer("Default"));
  MoveTo(0);
  PhysicsSteps(2);
  EXPECT_TRUE(zoneLog->events.empty());
  CollisionWorld().IgnoreLayerCollision(Layers::NameToLayer("Triggers"), Layers::NameToLayer("Default"), false);
  // Nothing has moved since the layers were ignored; lifting the filter alone must start the pair.
  PhysicsSteps(1);
  EXPECT_EQ(zoneLog->Kinds(), "E");
}

TEST_F(Triggers, LayerChangeAtRunTimeIsFilteredAtTheNextStep) {
  CollisionWorld().IgnoreLayerCollision(Layers::NameToLayer("Triggers"), Layers::NameToLayer("Ragdoll"));
  MoveTo(0);
  PhysicsSteps(2);
  // Neither object moves, so the exit can only come from the new layer being filtered.
  mover->SetLayer(Layers::NameToLayer("Ragdoll"));
  PhysicsSteps(1);
  EXPECT_EQ(zoneLog->Kinds(), "ESX");
}

TEST_F(Triggers, DisabledComponentsHearNothing) {
  zoneLog->SetEnabled(false);
  MoveTo(0);
  PhysicsSteps(2);
  EXPECT_TRUE(zoneLog->events.empty());
  // Only the zone's recorder is disabled; its collider still makes the pair, so the mover hears
  // everything.
  EXPECT_EQ(moverLog->Kinds(), "ES");
}

TEST_F(Triggers, BuiltFromJsonTemplates) {
  SceneObject* pad = Make(R"({"name": "Pad", "layer": "Triggers", "position": [10, 0, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true}]})");
  // The pad's box covers y 0 to 2 and the crate's sphere y 0.9 to 1.5, so they overlap from the
  // first step.
  SceneObject* crate = Make(R"({"name": "Crate", "position": [10, 1.2, 0], "components": [
      {"type": "Collider", "shape": "sphere", "radius": 0.3},
      {"type": "Body", "mass": 1, "kinematic": true}]})");
  ASSERT_TRUE(pad && crate);
  auto& log = pad->Add<TriggerRecorder>();
  PhysicsSteps(1);
  EXPECT_EQ(log.Kinds(), "E");
  EXPECT_TRUE(pad->Get<Collider>()->IsTrigger());
  EXPECT_EQ(pad->Get<Collider>()->Size(), Vec3(1, 2, 1));
  // The local recorder hides the fixture's member of the same name, hence the explicit this.
  EXPECT_EQ(this->log->Count(LogLevel::Error), 0);
}
