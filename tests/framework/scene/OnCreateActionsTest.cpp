/*
 * Checks that an OnCreateActions component reads its list of actions when built and runs them when
 * its trigger message arrives. The fixture builds a small object tree from JSON, and the tests
 * then send named messages by hand instead of spawning anything. What ran is read from g_events,
 * into which the probe component, the custom action and the registered callback write tagged
 * strings, so order and origin can be compared in one vector. Faults in the list are read from the
 * captured log.
 */
#include "framework/scene/OnCreateActions.h"

#include "engine/scene/Registry.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;

namespace {
// Lives as long as the test process, so SetUp has to empty it or one test would see the events of
// another.
std::vector<std::string> g_events;

class MessageProbe : public Component {
  SCRAPDAYS_COMPONENT(MessageProbe)
public:
  void OnMessage(const std::string& name) override { g_events.push_back(Object().Name() + ":" + name); }
};
REGISTER_COMPONENT(MessageProbe);

class CountAction : public OnCreateAction {
public:
  bool Run(SceneObject& owner) override {
    g_events.push_back("custom:" + owner.Name());
    return false;
  }
};

class OnCreateActionsTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_events.clear();
    // Callbacks are looked up in a registry outside the scene, which is why TearDown overwrites
    // this name with null.
    OnCreateActions::RegisterCallback("Record", [](SceneObject& o) { g_events.push_back("callback:" + o.Name()); });
  }
  void TearDown() override {
    OnCreateActions::RegisterCallback("Record", nullptr);
    TestWorld::TearDown();
  }
  // Keys in extra replace equal ones in comp, so a test can add or override component fields.
  // Model starts inactive so that a SetActive action has a visible effect, and Fx carries the
  // probe that records messages.
  SceneObject* Drop(const nlohmann::json& actions, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json comp = {{"type", "OnCreateActions"}, {"Actions", actions}};
    comp.update(extra);
    return Build(
        {{"name", "Drop"},
         {"components", {comp}},
         {"children",
          {{{"name", "Model"}, {"active", false}}, {{"name", "Fx"}, {"components", {{{"type", "MessageProbe"}}}}}}}});
  }
};
} // namespace

TEST_F(OnCreateActionsTest, RunsItsActionsInOrderOnOnInstantiateOnly) {
  SceneObject* o = Drop(R"([{"kind": "SetActive", "target": "./Model", "active": true},
                            {"kind": "Callback", "name": "Record"},
                            {"kind": "Message", "target": "./Fx", "name": "Play"}])"_json);
  SceneObject* model = o->FindChild("Model");
  o->SendNamedMessage("OnSpawnComplete");
  // A list without TriggerMessage must ignore this message, though another list may choose it as
  // its trigger.
  EXPECT_FALSE(model->ActiveSelf());
  EXPECT_TRUE(g_events.empty());
  o->SendNamedMessage("OnInstantiate");
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_EQ(g_events, (std::vector<std::string>{"callback:Drop", "Fx:Play"}));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(OnCreateActionsTest, ScalePopGrowsBackToTheObjectsOwnScaleEvenWhenRestarted) {
  SceneObject* o = Build(R"({"name": "Big", "scale": 2,
                "components": [{"type": "OnCreateActions",
                                "Actions": [{"kind": "ScalePop", "from": 0.25, "duration": 0.3}]}]})");
  o->SendNamedMessage("OnInstantiate");
  // "from" is a factor on the object's own scale: 0.25 * 2 = 0.5.
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0.5f);
  StepSeconds(0.1f);
  const float mid = o->GetTransform().LocalScale().x;
  EXPECT_GT(mid, 0.5f);
  o->SendNamedMessage("OnInstantiate"); // again mid-way: starts over from the same base
  // Had the restart taken the half-grown scale as its base, this would be 0.25 * mid, and the
  // object would end up smaller than 2.
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0.5f);
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f);
}

TEST_F(OnCreateActionsTest, BadEntriesAreReportedOnceAndTheRestStillRuns) {
  SceneObject* o = Drop(R"([{"kind": "Explode"},
                            {"kind": "SetActive", "target": "./Nowhere"},
                            {"kind": "Message", "target": "./Fx"},
                            {"kind": "Callback", "name": "NotRegistered"},
                            {"kind": "SetActive", "target": "./Model"}])"_json);
  // Three entries fail while the list is read: the unknown kind, the target that does not exist
  // and the message without a name. The unregistered callback is not among them, because its name
  // is looked up only when the action runs.
  EXPECT_EQ(log->Count(LogLevel::Error, "'Drop' (OnCreateActions): field 'Actions'"), 3);
  EXPECT_TRUE(log->Contains("unknown kind 'Explode'"));
  EXPECT_TRUE(log->Contains("'./Nowhere' was not found"));
  // The Callback entry and the last SetActive remain.
  EXPECT_EQ(o->Get<OnCreateActions>()->ActionCount(), 2u);
  // Drops the load errors, so the count below covers the two runs alone: two lookups fail but one
  // error is written.
  log->Clear();
  o->SendNamedMessage("OnInstantiate");
  o->SendNamedMessage("OnInstantiate");
  EXPECT_EQ(log->Count(LogLevel::Error, "no callback named 'NotRegistered'"), 1);
  // The entry gives no "active" value, so this also shows that it defaults to true.
  EXPECT_TRUE(o->FindChild("Model")->ActiveSelf());
}

TEST_F(OnCreateActionsTest, GameKindsAndOtherTriggerMessagesPlugIn) {
  // Kinds stay registered for the whole process and a name already taken is refused. The static
  // keeps the first result, so running this test again in the same process does not register twice
  // and fail.
  static const bool registered = OnCreateActions::RegisterKind(
      "TestCount", []() -> std::unique_ptr<OnCreateAction> { return std::make_unique<CountAction>(); });
  EXPECT_TRUE(registered);
  EXPECT_FALSE(OnCreateActions::RegisterKind(
      "SetActive", []() -> std::unique_ptr<OnCreateAction> { return std::make_unique<CountAction>(); }));
  SceneObject* o = Drop(R"([{"kind": "TestCount"}])"_json, {{"TriggerMessage", "OnSpawnComplete"}});
  o->SendNamedMessage("OnInstantiate");
  EXPECT_TRUE(g_events.empty());
  o->SendNamedMessage("OnSpawnComplete");
  EXPECT_EQ(g_events, (std::vector<std::string>{"custom:Drop"}));
}
