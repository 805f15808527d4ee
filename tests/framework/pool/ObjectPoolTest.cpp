/*
 * Checks the life of pooled objects: they are created up front, wait inactive under an
 * IdleInstances object, are placed and activated by Spawn, and become free again through
 * ReturnToPool or by being switched off. What makes an object free is its own active flag,
 * whatever its parents do. The fixture counts creations per template, which lets the tests tell a
 * reused object from a new one.
 */
#include "framework/pool/ObjectPool.h"

#include "engine/scene/Templates.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/Poolable.h"
#include "support/TestWorld.h"

#include <map>
#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
const char* Cap = "samples/SampleCap";

class ObjectPoolTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Templates::SetCreatedHook([this](SceneObject&, const std::string& id) { ++created[id]; });
  }
  void TearDown() override {
    // The hook is set on Templates, outside the fixture, and captures this; left in place it would
    // count into a map that no longer exists.
    Templates::SetCreatedHook(nullptr);
    TestWorld::TearDown();
  }
  // The pool has already been filled when this returns, so tests can count instances straight away
  // and need not call FillObjectPool.
  ObjectPool& MakePool(const std::string& name, int size, bool expand = true, bool shared = false,
                       const char* templateId = Cap) {
    return *Build({{"name", name},
                   {"components",
                    {{{"type", "ObjectPool"},
                      {"PooledTemplate", templateId},
                      {"PoolSize", size},
                      {"CanGrow", expand},
                      {"ShareIdleInstances", shared}}}}})
                ->Get<ObjectPool>();
  }
  std::map<std::string, int> created;
};
} // namespace

TEST_F(ObjectPoolTest, FillsInactiveInstancesUnderANestedIdleInstances) {
  ObjectPool& pool = MakePool("Pool", 4);
  ASSERT_NE(pool.Waiting(), nullptr);
  EXPECT_EQ(created[Cap], 4);
  EXPECT_EQ(pool.Waiting()->Object().Parent(), &pool.Object());
  ASSERT_EQ(pool.Waiting()->Object().ChildCount(), 4u);
  for (auto& child : pool.Waiting()->Object().Children()) {
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_NE(child->Get<Poolable>(), nullptr);
  }
}

TEST_F(ObjectPoolTest, SpawnPlacesActivatesAndNotifiesThenReturnGoesBackUnderThePool) {
  ObjectPool& pool = MakePool("Pool", 1);
  SceneObject& parent = GetScene().Create("Parent");
  int notified = 0;
  // The callback has to be set before Spawn for the notification to be seen. As the pool holds one
  // instance, the waiting child is the object that will come out.
  pool.Waiting()->Object().Child(0)->Get<Poolable>()->SpawnCompleteCallback = [&](Poolable&) { ++notified; };

  SceneObject* o = pool.Spawn({1, 2, 3}, math::Euler(0, 90, 0), &parent);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->IsActiveInTree());
  EXPECT_EQ(o->Parent(), &parent);
  EXPECT_NEAR(math::Distance(o->GetTransform().Position(), {1, 2, 3}), 0, 1e-5);
  // A turn of 90 degrees about y carries the forward axis onto the right axis, so this checks that
  // the rotation was applied.
  EXPECT_NEAR(math::Angle(o->GetTransform().Forward(), math::Right), 0, 1e-3);
  EXPECT_EQ(notified, 1);

  o->Get<Poolable>()->ReturnToPool();
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->Parent(), &pool.Waiting()->Object());
  EXPECT_EQ(pool.Spawn({}, math::Identity), o);
}

TEST_F(ObjectPoolTest, GrowsByOneWhenDryOnlyIfAllowed) {
  ObjectPool& growing = MakePool("Growing", 2);
  ObjectPool& fixed = MakePool("Fixed", 2, false);
  // Cleared after both pools were filled, so that growth alone is counted: the third Spawn creates
  // one object in the growing pool and returns null from the fixed one.
  created.clear();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(growing.Spawn({}, math::Identity), nullptr);
    EXPECT_EQ(fixed.Spawn({}, math::Identity) != nullptr, i < 2) << i;
  }
  EXPECT_EQ(created[Cap], 1);
  EXPECT_EQ(growing.Waiting()->AliveCount(), 3);
  EXPECT_EQ(fixed.Waiting()->AliveCount(), 2);
}

TEST_F(ObjectPoolTest, PoolsThatShareAIdleInstancesShareTheirInstances) {
  ObjectPool& a = MakePool("A", 3, true, true);
  // A has already made 3 for the shared set, so B adds just the 2 missing from its 5. With the 2
  // of the separate pool that makes 7 creations, not 10.
  ObjectPool& b = MakePool("B", 5, true, true);
  ObjectPool& own = MakePool("Own", 2);
  EXPECT_EQ(a.Waiting(), b.Waiting());
  EXPECT_NE(own.Waiting(), a.Waiting());
  EXPECT_EQ(a.Waiting()->Object().Parent(), nullptr); // a root: it belongs to no single pool
  EXPECT_EQ(created[Cap], 5 + 2);                     // filled to the larger size, not the sum

  SceneObject* fromA = a.Spawn({}, math::Identity);
  fromA->Get<Poolable>()->ReturnToPool();
  EXPECT_EQ(b.Spawn({}, math::Identity), fromA);
}

TEST_F(ObjectPoolTest, ASecondBurstAfterWarmUpInstantiatesNothing) {
  ObjectPool& pool = MakePool("Pool", 5);
  std::vector<SceneObject*> out;
  // All 30 objects are out before the first is returned, so a pool of 5 has to create 25 more.
  // Later bursts find 30 waiting and need no new ones.
  auto burst = [&] {
    out.clear();
    for (int i = 0; i < 30; ++i) out.push_back(pool.Spawn({float(i), 0, 0}, math::Identity));
    StepFrames(1);
    for (SceneObject* o : out) o->Get<Poolable>()->ReturnToPool();
    StepFrames(1);
  };
  burst();
  const int afterWarmUp = created[Cap];
  EXPECT_EQ(afterWarmUp, 30);
  burst();
  burst();
  EXPECT_EQ(created[Cap], afterWarmUp);
}

TEST_F(ObjectPoolTest, DeactivatingAnObjectFreesItButAHiddenParentDoesNot) {
  ObjectPool& pool = MakePool("Pool", 2, false);
  SceneObject& holder = GetScene().Create("Holder");
  SceneObject* first = pool.Spawn({}, math::Identity, &holder);
  SceneObject* second = pool.Spawn({}, math::Identity, &holder);
  ASSERT_NE(second, nullptr);
  // Hiding the parent leaves each child's own flag on. If the pool went by activity in the tree
  // instead, it would hand out objects that are still in use and merely hidden.
  holder.SetActive(false); // both disabled, neither free
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
  holder.SetActive(true);
  // Its own flag is off now, which is enough to free it, although it still hangs under the holder
  // and did not go through ReturnToPool.
  first->SetActive(false);
  EXPECT_EQ(pool.Spawn({}, math::Identity), first);
}

TEST_F(ObjectPoolTest, TakenButNotActivatedObjectStaysFreeAndActivatedOneIsTaken) {
  ObjectPool& pool = MakePool("Pool", 2, false);
  // Asking reserves nothing: the same object comes back until somebody activates it. A caller that
  // needs two must therefore activate the first before asking for the second.
  SceneObject* peeked = pool.GetPooledObject();
  EXPECT_EQ(pool.GetPooledObject(), peeked);
  peeked->SetActive(true); // the caps' way: ask for an inactive object, then activate it
  SceneObject* next = pool.GetPooledObject();
  EXPECT_NE(next, peeked);
  next->SetActive(true);
  EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

TEST_F(ObjectPoolTest, ReturnWithoutAPoolDestroysTheObject) {
  ObjectPool& pool = MakePool("Pool", 1);
  // A Ref turns false once its object is destroyed, whereas a plain pointer would dangle and could
  // not be tested at the end.
  Ref<SceneObject> o = pool.Spawn({}, math::Identity);
  // The spawned object outlives its pool, so a later return finds nowhere to go. Destroying it
  // then keeps it from staying behind as an orphan.
  Destroy(&pool.Object());
  StepFrames(1);
  ASSERT_TRUE(o);
  o->Get<Poolable>()->ReturnToPool();
  StepFrames(1);
  EXPECT_FALSE(o);
}

TEST_F(ObjectPoolTest, LifeTimeReturnsTheObjectByItself) {
  ObjectPool& pool = MakePool("Pool", 1);
  SceneObject* o = pool.Spawn({}, math::Identity);
  // The object is already active, so this value is meant for its next use; switching it off frees
  // it, and the following Spawn hands out the same object.
  o->Get<Poolable>()->LifeTime = 0.5f;
  o->SetActive(false);
  o = pool.Spawn({}, math::Identity); // LifeTime counts from activation
  // 0.4 seconds are within the life time of 0.5; the further 0.2 make 0.6 and end it.
  StepSeconds(0.4f);
  EXPECT_TRUE(o->ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->Parent(), &pool.Waiting()->Object());
}

TEST_F(ObjectPoolTest, PooledObjectsCarryTheirOwnNestedPools) {
  // Each owner fills a pool of its own with 2 caps while it is still waiting itself, hence 4 caps
  // for 2 owners before the first is spawned.
  ObjectPool& owners = MakePool("Owners", 2, true, false, "samples/SamplePoolOwner");
  EXPECT_EQ(created["samples/SamplePoolOwner"], 2);
  EXPECT_EQ(created[Cap], 4);
  SceneObject* owner = owners.Spawn({5, 0, 0}, math::Identity);
  ObjectPool* inner = owner->Get<ObjectPool>();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->Waiting(), nullptr);
  EXPECT_EQ(inner->Waiting()->Object().Parent(), owner);
  SceneObject* cap = inner->Spawn({6, 0, 0}, math::Identity);
  ASSERT_NE(cap, nullptr);
  EXPECT_TRUE(cap->IsActiveInTree());
  // The cap goes back to the owner's inner pool and the owner then to the outer one, so each level
  // returns objects only to the pool they came from.
  cap->Get<Poolable>()->ReturnToPool();
  EXPECT_EQ(cap->Parent(), &inner->Waiting()->Object());
  owner->Get<Poolable>()->ReturnToPool();
  EXPECT_EQ(owner->Parent(), &owners.Waiting()->Object());
}

TEST_F(ObjectPoolTest, MissingOrBrokenTemplateIsOneErrorAndNoObjects) {
  ObjectPool& none = MakePool("NoTemplate", 3, true, false, "");
  EXPECT_EQ(log->Count(LogLevel::Error, "'NoTemplate' (ObjectPool): field 'PooledTemplate'"), 1);
  ObjectPool& broken = MakePool("Broken", 3, true, false, "samples/NoSuchTemplate");
  // Drops the error from filling the broken pool, so that the count after the loop covers the five
  // Spawn calls alone.
  log->Clear();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(broken.Spawn({}, math::Identity), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 0); // already reported when the pool was filled
  EXPECT_EQ(none.Waiting(), nullptr);
}
