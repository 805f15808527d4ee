/*
 * Checks the level and text of lines that a component logs, and which type name they carry. Report
 * belongs to the base class but runs on a derived instance: StaticTypeName stays with the class
 * whose code is running, while TypeName() follows the instance.
 */
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
class Reporter : public Component {
  SCRAPDAYS_COMPONENT(Reporter)
public:
  void Report() const {
    // The numbered placeholders take the arguments after the text, giving "field 'Target': 2 is
    // not set".
    LogError(StaticTypeName, "field '{0}': {1} is not set", "Target", 2);
    LogWarning(TypeName(), "running late");
  }
};

class SpecialReporter : public Reporter {
  SCRAPDAYS_COMPONENT(SpecialReporter)
};

class ComponentLog : public TestWorld {};
} // namespace

TEST_F(ComponentLog, LinesNameTheObjectPathAndTheReportingOrActualType) {
  SceneObject& parent = GetScene().Create("Camp");
  SceneObject& child = parent.CreateChild("Bench");
  child.Add<SpecialReporter>().Report();
  ASSERT_EQ(log->lines.size(), 2u);
  EXPECT_EQ(log->lines[0].level, LogLevel::Error);
  // The base class's code names the base class, whatever the instance is: texts stay put as types grow.
  EXPECT_EQ(log->lines[0].text, "'" + child.Path() + "' (Reporter): field 'Target': 2 is not set");
  EXPECT_EQ(log->lines[1].level, LogLevel::Warning);
  EXPECT_EQ(log->lines[1].text, "'" + child.Path() + "' (SpecialReporter): running late");
  EXPECT_EQ(child.Path(), "Camp/Bench");
}
