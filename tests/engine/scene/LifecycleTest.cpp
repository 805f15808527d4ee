/*
 * Checks when a scene runs component hooks, when destroyed objects vanish, and how JSON templates
 * turn into objects. A probe component writes its label and the hook's name to one shared list,
 * and most of the tests compare that whole list with an expected sequence, so an extra, missing or
 * misplaced call fails. The tests step frames by hand and often empty the list first, leaving only
 * the calls under test. Others look at references, searches and logged errors instead.
 */
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Outlives each test, so the fixture has to empty it before the next one starts.
std::vector<std::string> g_calls;

class Probe : public Component {
  SCRAPDAYS_COMPONENT(Probe)
public:
  std::string label = "p";
  Ref<Probe> other;
  // Fills the fields from a template entry. A value that can't be read leaves the default in
  // place, which the bad-entry test relies on.
  void Configure(const Config& cfg) override {
    cfg.Get("label", label);
    cfg.GetRef("other", other);
  }
  void OnCreate() override { g_calls.push_back(label + ":create"); }
  void OnEnable() override { g_calls.push_back(label + ":enable"); }
  void OnDisable() override { g_calls.push_back(label + ":disable"); }
  void OnStart() override { g_calls.push_back(label + ":start"); }
  void Update() override { g_calls.push_back(label + ":update"); }
  void OnDestroy() override { g_calls.push_back(label + ":destroy"); }
};
REGISTER_COMPONENT(Probe);

class Lifecycle : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_calls.clear();
  }
};
} // namespace

TEST_F(Lifecycle, HooksRunInOrderForAnObjectCreatedActive) {
  SceneObject& o = GetScene().Create("A");
  o.Add<Probe>();
  StepFrames(2);
  // Start and the first update fall in the same frame: two frames give one start and two updates.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:update", "p:update"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesAndReactivatingEnablesWithoutASecondStart) {
  SceneObject& parent = GetScene().Create("Parent");
  SceneObject& child = parent.CreateChild("Child");
  child.Add<Probe>();
  StepFrames(1);
  g_calls.clear();
  parent.SetActive(false);
  // A frame passes while inactive, so an update wrongly sent to the child would show up between
  // disable and enable.
  StepFrames(1);
  parent.SetActive(true);
  StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:disable", "p:enable", "p:update"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndRefsReadNullAfter) {
  SceneObject& o = GetScene().Create("A");
  Ref<Probe> ref(&o.Add<Probe>());
  StepFrames(1);
  g_calls.clear();
  Destroy(&o);
  EXPECT_TRUE(ref); // still there until the frame ends
  // Searches skip the object as soon as it is marked for destruction, though the reference still
  // holds.
  EXPECT_EQ(GetScene().FindFirst<Probe>(), nullptr);
  StepFrames(1);
  EXPECT_FALSE(ref);
  // No update appears: an object already marked gets none in its last frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:disable", "p:destroy"}));
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
  SceneObject& o = GetScene().Create("A");
  Ref<SceneObject> ref(&o);
  Destroy(&o, 0.5f);
  StepSeconds(0.4f);
  EXPECT_TRUE(ref);
  // At scale 0 the next second adds nothing to the 0.4 already counted; the final 0.2 brings it to
  // 0.6, past the 0.5 delay.
  Time::SetScale(0);
  StepSeconds(1.0f);
  EXPECT_TRUE(ref);
  Time::SetScale(1);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, TemplateResolvesReferencesAfterBuildingAndCreatesBeforeEnabling) {
  // "a" names an object built after it, so its reference can only be resolved once the whole tree
  // exists.
  Build(R"({"name": "Root", "components": [{"type": "Probe", "label": "a", "other": "B"}],
            "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
  auto* a = GetScene().Find("Root")->Get<Probe>();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->other);
  EXPECT_EQ(a->other->label, "b");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "b:create", "a:enable", "b:enable"}));
}

TEST_F(Lifecycle, BadTemplateEntriesAreLoggedAndSkipped) {
  SceneObject* root = Build(R"({"name": "Root", "components": [
      {"type": "NoSuchThing"}, {"type": "Probe", "label": 5, "other": "Missing/Path"}]})");
  ASSERT_NE(root, nullptr);
  auto* p = root->Get<Probe>();
  ASSERT_NE(p, nullptr);
  // The number 5 is no string, so the label keeps its default.
  EXPECT_EQ(p->label, "p");
  EXPECT_FALSE(p->other);
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown component type 'NoSuchThing'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'label'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Missing/Path' was not found"), 1);
}

TEST_F(Lifecycle, InactiveTemplateObjectsAreCreatedButNotEnabled) {
  Build(R"({"name": "Root", "active": false, "components": [{"type": "Probe"}]})");
  StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:create"}));
}

TEST_F(Lifecycle, FindsByTagAndPath) {
  Build(R"({"name": "Camp", "children": [{"name": "Area", "tag": "Player"}]})");
  ASSERT_NE(GetScene().Find("Camp/Area"), nullptr);
  EXPECT_EQ(GetScene().FindByTag("Player"), GetScene().Find("Camp/Area"));
  // Only the parent is switched off, yet the tag search must drop the child too.
  GetScene().Find("Camp")->SetActive(false);
  EXPECT_EQ(GetScene().FindByTag("Player"), nullptr);
}

// Components come and go over many frames, the way pooled enemies and their effects do; updates
// keep running in creation order, with every one destroyed gone at once and slots reused.
TEST_F(Lifecycle, UpdatesRunInCreationOrderAsComponentsComeAndGo) {
  // A fixed seed makes a failing run repeatable.
  std::mt19937 rng(11);
  struct Made {
    SceneObject* object;
    std::string label;
  };
  std::vector<Made> live;
  int next = 0;
  const auto make = [&] {
    SceneObject& o = GetScene().Create("O");
    Probe& p = o.Add<Probe>();
    p.label = std::to_string(next++);
    live.push_back({&o, p.label});
  };
  for (int i = 0; i < 40; ++i) make();
  StepFrames(1);
  for (int frame = 0; frame < 60; ++frame) {
    // A few destroyed from anywhere in the list, a few more made.
    for (int k = std::uniform_int_distribution<int>(0, 3)(rng); k > 0 && !live.empty(); --k) {
      const size_t at = std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng);
      Destroy(live[at].object);
      // Erasing in place, not swapping with the last, keeps this list in creation order, which the
      // expected updates are built from.
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
    }
    StepFrames(1); // the destroyed go at the end of this frame
    // Removals average 1.5 a pass and additions 2, so 40 objects tend to grow by about 30 over 60
    // passes.
    for (int k = std::uniform_int_distribution<int>(0, 4)(rng); k > 0; --k) make();
    StepFrames(1); // the new ones start and update
    g_calls.clear();
    StepFrames(1);
    std::vector<std::string> expected;
    for (const Made& m : live) expected.push_back(m.label + ":update");
    ASSERT_EQ(g_calls, expected) << "frame " << frame;
  }
  // A watch made now lists the survivors and drops one that goes.
  ASSERT_GT(live.size(), 20u);
  // Held by reference, so the size read after the destruction below is that of the same, updated
  // list.
  const auto& watched = world->Watched([](const Component& c) { return dynamic_cast<const Probe*>(&c) != nullptr; });
  ASSERT_EQ(watched.size(), live.size());
  Destroy(live.front().object);
  StepFrames(1);
  EXPECT_EQ(watched.size(), live.size() - 1);
}
