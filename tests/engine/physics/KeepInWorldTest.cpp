#include "CountingAllocator.h"
#include "PhysicsFixture.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {
// An attack-like trigger switched off and on while a kinematic mover stands in it; the same
// story must hold whether the trigger leaves the collision world or stays in it, filtered out.
class SwitchedTrigger : public PhysicsTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    zone = &Object("Zone", Vec3(0), "Triggers");
    zoneCollider = &BoxCollider(*zone, Vec3(2), true);
    zoneCollider->SetKeepInWorld(GetParam());
    mover = &Object("Mover", Vec3(0), "Default");
    BoxCollider(*mover, Vec3(0.5f));
    mover->Add<Body>().SetKinematic(true);
    moverLog = &mover->Add<TriggerRecorder>();
  }
  int Seen(const Vec3& at) {
    Collider* found[8];
    const int n = Physics::OverlapBox(at, Vec3(0.2f), math::Identity, found, Layers::Mask({"Triggers"}), true);
    int zones = 0;
    for (int i = 0; i < n; ++i) zones += found[i] == zoneCollider;
    return zones;
  }
  SceneObject* zone = nullptr;
  Collider* zoneCollider = nullptr;
  SceneObject* mover = nullptr;
  TriggerRecorder* moverLog = nullptr;
};
} // namespace

TEST_P(SwitchedTrigger, LeavesPairsAndQueriesWhileOffAndComesBackWhereItIsNow) {
  ASSERT_EQ(zoneCollider->KeepsInWorld(), GetParam());
  PhysicsSteps(2);
  EXPECT_EQ(moverLog->Kinds(), "ES");
  const int colliders = CollisionWorld().ColliderCount();
  zone->SetActive(false);
  EXPECT_EQ(moverLog->Kinds(), "ESX");
  EXPECT_EQ(Seen(Vec3(0)), 0);
  EXPECT_EQ(CollisionWorld().ColliderCount(), colliders - 1);
  PhysicsSteps(3);
  EXPECT_EQ(moverLog->Kinds(), "ESX") << "an off trigger makes no pairs";
  // Both move while it is off; it comes back at its new place, not the old one.
  zone->GetTransform().SetPosition(Vec3(6, 0, 0));
  mover->GetTransform().SetPosition(Vec3(6, 0, 0));
  zone->SetActive(true);
  EXPECT_EQ(Seen(Vec3(6, 0, 0)), 1);
  EXPECT_EQ(Seen(Vec3(0)), 0);
  PhysicsSteps(1);
  EXPECT_EQ(moverLog->Kinds(), "ESXE");
  // Resized while off: it comes back with the new size.
  zone->SetActive(false);
  zoneCollider->SetSize(Vec3(6));
  zone->SetActive(true);
  EXPECT_EQ(Seen(Vec3(8.5f, 0, 0)), 1);
  PhysicsSteps(1);
  EXPECT_EQ(moverLog->Kinds(), "ESXEXE");
  // Destroyed while off: it goes for good, and nothing dangles in the collision world.
  zone->SetActive(false);
  Destroy(zone);
  zone = nullptr;
  zoneCollider = nullptr;
  PhysicsSteps(2);
  EXPECT_EQ(CollisionWorld().ColliderCount(), colliders - 1);
  EXPECT_EQ(moverLog->Count('E'), 3);
  EXPECT_EQ(moverLog->Count('X'), 3);
}

INSTANTIATE_TEST_SUITE_P(LeavesOrStays, SwitchedTrigger, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KeptInWorld" : "Leaves"; });

// Switching a collider off and on costs the heap nothing once play is steady, whether it leaves
// its world or stays in it.
TEST_P(SwitchedTrigger, SwitchingAllocatesOnlyWhenTheColliderLeaves) {
  if (!alloc_count::Available()) GTEST_SKIP() << "the sanitizers replace the allocators";
  moverLog->events.reserve(256);
  for (int i = 0; i < 3; ++i) {
    zone->SetActive(false);
    PhysicsSteps(1);
    zone->SetActive(true);
    PhysicsSteps(1);
  }
  alloc_count::Scope scope;
  for (int i = 0; i < 20; ++i) {
    zone->SetActive(false);
    PhysicsSteps(1);
    zone->SetActive(true);
    PhysicsSteps(1);
  }
  // Bullet's blocks are recycled: a collider that leaves and comes back costs the heap nothing
  // either. Without that, leaving allocates, which shows the counter counting.
  if (GetParam() || BulletMemoryPooled())
    EXPECT_EQ(scope.Count(), 0u);
  else
    EXPECT_GT(scope.Count(), 0u);
  EXPECT_TRUE(alloc_count::SelfTest());
  EXPECT_EQ(moverLog->Count('E'), 23);
}
