/*
 * Checks that the destroyed hook reports objects made from a template, with their path and
 * template id. Objects built from plain JSON carry no id and are not reported, even when they take
 * a templated child with them.
 */
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
class TemplateDestroyedHookTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Templates::SetDestroyedHook([this](SceneObject& o, const std::string& id) { seen.push_back(o.Path() + "=" + id); });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the world is torn down and the
    // fixture goes away.
    Templates::SetDestroyedHook(nullptr);
    TestWorld::TearDown();
  }
  std::vector<std::string> seen;
};
} // namespace

TEST_F(TemplateDestroyedHookTest, ObjectsBuiltFromTemplatesAreReportedOnceWhenTheyOrTheirParentsGo) {
  SceneObject* crate = Templates::Instantiate("SandboxCrate");
  SceneObject* holder = Build(R"({"name": "Holder"})");
  Templates::Instantiate("SandboxBarrel", holder);
  SceneObject* plain = Build(R"({"name": "Plain"})");
  ASSERT_TRUE(crate && holder && plain);
  EXPECT_EQ(crate->TemplateId(), "SandboxCrate");

  Destroy(crate);
  Destroy(crate); // a second request is not a second destruction
  Destroy(plain);
  StepFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Crate=SandboxCrate"}));

  seen.clear();
  Destroy(holder);
  StepFrames(1);
  // The path still holds the parent's name, so the hook runs while the child is attached.
  EXPECT_EQ(seen, (std::vector<std::string>{"Holder/Barrel=SandboxBarrel"}));
}
