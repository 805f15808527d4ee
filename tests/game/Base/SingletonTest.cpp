/*
 * Checks the two singleton bases: one for scene components, which finds, creates or replaces its
 * instance on request, and one for plain objects built on first use. Scene objects come from JSON,
 * and the outcome is read from the returned pointer, the scene and the captured log. Destroyed
 * components and objects are checked after a frame step. Log texts are compared in full, so
 * rewording a message breaks these tests.
 */
#include "game/Base/Singleton.h"

#include "../GameTest.h"
#include "engine/scene/Registry.h"
#include "game/Base/SingletonRaw.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A minimal manager that counts its OnAwake calls, so a test can tell that setup ran exactly once.
class TestManager : public Singleton<TestManager> {
  SCRAPDAYS_COMPONENT(TestManager)
public:
  int awakeCalls = 0;

protected:
  void OnAwake() override { ++awakeCalls; }
};
REGISTER_COMPONENT(TestManager);

struct Counter : SingletonRaw<Counter> {
  // Static, so the count outlives the instance and is not reset when that is destroyed.
  static inline int constructed = 0;
  Counter() { ++constructed; }
};

using SingletonTest = GameTest;
} // namespace

TEST_F(SingletonTest, AfterQuittingEveryRequestReturnsNullWithOneWarning) {
  // A manager does exist, which shows that quitting alone makes Instance return null.
  Build(R"({"name": "M", "components": [{"type": "TestManager"}]})");
  world->SendQuit();
  ASSERT_TRUE(SingletonBase::Quitting());
  // Drops earlier lines so that the count below covers the two requests only.
  log->Clear();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance(), nullptr);
  const char* text = "[Singleton<TestManager>] Instance will not be returned because the application is quitting.";
  EXPECT_EQ(log->Count(LogLevel::Warning, text), 2);
}

TEST_F(SingletonTest, DuplicatesAreDestroyedAndTheFirstIsKeptWithoutSearchingAgain) {
  Build(R"({"name": "A", "components": [{"type": "TestManager"}]})");
  Build(R"({"name": "B", "components": [{"type": "TestManager"}]})");
  // Looked up before the first Instance call, while both managers are still in the scene.
  TestManager* first = Find<TestManager>();
  TestManager* got = TestManager::Instance();
  EXPECT_EQ(got, first);
  EXPECT_EQ(got->Object().Name(), "A");
  EXPECT_EQ(log->Count(LogLevel::Warning, "[Singleton<TestManager>] There should never be more than one Singleton of "
                                          "type TestManager in the scene, but 2 were found. The first instance found "
                                          "will be used, and all others will be destroyed."),
            1);
  // Lets the destruction of the duplicate take effect before the scene is counted.
  StepFrames(1);
  EXPECT_EQ(GetScene().FindAll<TestManager>(false).size(), 1u);
  // Only the component goes: object B is still found, without its manager.
  EXPECT_EQ(GetScene().Find("B")->Get<TestManager>(), nullptr);

  // A later manager is not looked for: the kept one is handed out and nothing more is logged.
  log->Clear();
  Build(R"({"name": "C", "components": [{"type": "TestManager"}]})");
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(SingletonTest, AMissingManagerIsCreatedOnDemand) {
  TestManager* m = TestManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Object().Name(), "(Singleton)TestManager");
  EXPECT_TRUE(m->Object().Persistent());
  // Creation on demand runs OnAwake once, before Instance returns.
  EXPECT_EQ(m->awakeCalls, 1);
  EXPECT_EQ(log->Count(LogLevel::Info, "[Singleton<TestManager>] An instance is needed in the scene and no existing "
                                       "instances were found, so a new instance will be created."),
            1);
  // The second request hands out the created object instead of making another.
  EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(SingletonTest, PersistentIsConfiguredPerInstance) {
  Build(R"({"name": "M", "components": [{"type": "TestManager", "_persistent": false}]})");
  TestManager* m = TestManager::Instance();
  // Overrides the persistence that a manager created on demand has.
  EXPECT_FALSE(m->Object().Persistent());
  EXPECT_EQ(m->awakeCalls, 1);
}

TEST_F(SingletonTest, ADestroyedManagerIsReplaced) {
  Build(R"({"name": "M", "components": [{"type": "TestManager"}]})");
  TestManager* m = TestManager::Instance();
  Destroy(&m->Object());
  StepFrames(1);
  TestManager* again = TestManager::Instance();
  ASSERT_NE(again, nullptr);
  // The name tells a newly created manager from the destroyed one, which was called "M".
  EXPECT_EQ(again->Object().Name(), "(Singleton)TestManager");
}

TEST_F(SingletonTest, RawSingletonIsBuiltOnceOnFirstUse) {
  // The instance is static and could remain from earlier use in the same process.
  Counter::DestroyInstanceForTests();
  // The count is compared with this starting value, as earlier constructions stay in it.
  const int before = Counter::constructed;
  EXPECT_FALSE(Counter::Exists());
  Counter& a = Counter::Instance();
  Counter& b = Counter::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Counter::constructed, before + 1);
  Counter::DestroyInstanceForTests();
}
