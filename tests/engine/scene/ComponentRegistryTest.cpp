/*
 * Checks that component types are registered and made by name, and that JSON entries turn into
 * configured components. The probe writes its hook calls to g_seen, which outlives a single test,
 * so tests that build probes clear it first. The count in each line tells which instance made the
 * call.
 */
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> g_seen;

class RegistryProbe : public Component {
  SCRAPDAYS_COMPONENT(RegistryProbe)
public:
  int count = 0;
  void Configure(const Config& cfg) override {
    cfg.Get("count", count);
    // Written after the read, so the line shows the configured value; the same number in the
    // "create" line proves that OnCreate already sees it.
    g_seen.push_back("configure " + std::to_string(count));
  }
  void OnCreate() override { g_seen.push_back("create " + std::to_string(count)); }
  void OnEnable() override { g_seen.push_back("enable"); }
};
REGISTER_COMPONENT(RegistryProbe);

// Not registered itself; it is what the refused second registration would make, so the type name
// reveals which maker was kept.
class OtherProbe : public Component {
  SCRAPDAYS_COMPONENT(OtherProbe)
};

using ComponentRegistryTest = TestWorld;
} // namespace

TEST_F(ComponentRegistryTest, NamesMakeTheirTypesAndASecondRegistrationKeepsTheFirst) {
  EXPECT_TRUE(ComponentRegistry::Has("RegistryProbe"));
  auto made = ComponentRegistry::Create("RegistryProbe");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->TypeName(), "RegistryProbe");
  EXPECT_EQ(ComponentRegistry::Create("NoSuchType"), nullptr);
  EXPECT_FALSE(ComponentRegistry::Has("NoSuchType"));
  EXPECT_FALSE(ComponentRegistry::Has(""));

  EXPECT_FALSE(ComponentRegistry::Register(
      "RegistryProbe", []() -> std::unique_ptr<Component> { return std::make_unique<OtherProbe>(); }));
  EXPECT_EQ(log->Count(LogLevel::Error, "Component type 'RegistryProbe' is registered twice."), 1);
  EXPECT_STREQ(ComponentRegistry::Create("RegistryProbe")->TypeName(), "RegistryProbe");

  std::vector<std::string> names = ComponentRegistry::Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "RegistryProbe"), names.end());
}

TEST_F(ComponentRegistryTest, FieldsAreConfiguredBeforeOnCreateAndADisabledEntryIsNotEnabled) {
  g_seen.clear();
  SceneObject* o = Build(R"({"name": "A", "components": [{"type": "RegistryProbe", "count": 3},
                                                        {"type": "RegistryProbe", "count": 4, "enabled": false}]})");
  ASSERT_NE(o, nullptr);
  // Each phase runs over both components before the next begins. The disabled one is still
  // configured and created, and lacks only its enable call.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"configure 3", "configure 4", "create 3", "create 4", "enable"}));
  std::vector<RegistryProbe*> probes = o->GetAll<RegistryProbe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_TRUE(probes[0]->IsActiveAndEnabled());
  EXPECT_FALSE(probes[1]->Enabled());
}

TEST_F(ComponentRegistryTest, MalformedEntriesAreLoggedAndTheRestIsBuilt) {
  struct Case {
    const char* entry;
    const char* message;
  };
  // An entry without a type, or one that is not an object at all, is reported with an empty type
  // name.
  const Case cases[] = {
      {R"({"type": "NoSuchType"})", "unknown component type 'NoSuchType'"},
      {R"({"count": 2})", "unknown component type ''"},
      {R"(5)", "unknown component type ''"},
      {R"({"type": 7})", "unknown component type"},
  };
  for (const Case& c : cases) {
    log->Clear();
    g_seen.clear();
    // A good entry follows the bad one, so a build that stopped at the fault would leave no probe.
    const std::string node =
        std::string(R"({"name": "B", "components": [)") + c.entry + R"(, {"type": "RegistryProbe", "count": 1}]})";
    // Declared outside the macro because the assignment happens inside it; if Build throws, it
    // stays null and the next check ends the test.
    SceneObject* o = nullptr;
    EXPECT_NO_THROW(o = Build(node)) << c.entry;
    ASSERT_NE(o, nullptr) << c.entry;
    EXPECT_EQ(o->GetAll<RegistryProbe>().size(), 1u) << c.entry;
    EXPECT_EQ(log->Count(LogLevel::Error, c.message), 1) << c.entry;
  }
}
