/*
 * Checks ScriptFormat on text alone, with no app or scene. One test feeds Parse a table of bad
 * scripts and compares each error word for word. The other parses a script holding ten kinds of
 * step, writes it, parses the result and compares the two, so Write and Parse must agree on every
 * field name and number format used there.
 */
#include "app/replay/ScriptFormat.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace app;

namespace {
// The error is the whole text Parse returns, so a change of wording in the parser must be made
// here too.
struct BadCase {
  const char* text;
  const char* error;
};
} // namespace

TEST(ScriptFormatTest, BadScriptsNameTheStepAndTheReason) {
  const BadCase cases[] = {
      {R"({"steps": [)", "not valid JSON (line 1, column 12)"},
      {"{\n  \"seed\": 1,\n  \"steps\": [}\n}", "not valid JSON (line 3, column 13)"},
      {R"([1, 2])", "a script must be a JSON object with a \"steps\" list"},
      {R"({"seed": 1})", "\"steps\" must be a list"},
      {R"({"seed": -3, "steps": []})", "\"seed\" must be a whole number, 0 or more"},
      {R"({"steps": [], "trace": "/etc/passwd"})",
       "unknown field \"trace\" (a script has seed, clock, about and steps)"},
      {R"({"clock": "yesterday", "steps": []})",
       "\"clock\" must be an ISO-8601 UTC time such as \"2024-01-01T00:00:00Z\""},
      {R"({"steps": [{"at": 0, "step": "quit"}, {"at": 1, "step": "jump"}]})", "step 1: unknown step \"jump\""},
      {R"({"steps": [{"step": "quit"}]})", "step 0: \"at\" must be a number of game seconds, 0 or more"},
      {R"({"steps": [{"at": -1, "step": "quit"}]})", "step 0: \"at\" must be a number of game seconds, 0 or more"},
      {R"({"steps": [{"at": 2, "step": "quit"}, {"at": 1, "step": "quit"}]})",
       "step 1: \"at\" 1 is before the previous step's 2"},
      {R"({"steps": [{"at": 0}]})", "step 0: \"step\" must name the step"},
      {R"({"steps": [{"at": 0, "step": "joystick", "x": 2, "y": 0}]})",
       "step 0: joystick \"x\" and \"y\" must be within -1..1"},
      {R"({"steps": [{"at": 0, "step": "joystick", "x": 0}]})", "step 0: \"y\" must be a number"},
      {R"({"steps": [{"at": 0, "step": "tap", "path": ""}]})", "step 0: \"path\" must be a non-empty string"},
      {R"({"steps": [{"at": 0, "step": "tap", "path": "A", "file": "x"}]})",
       "step 0: unknown field \"file\" for a tap step"},
      {R"({"steps": [{"at": 0, "step": "key", "key": "NoSuchKey"}]})", "step 0: unknown key \"NoSuchKey\""},
      {R"({"steps": [{"at": 0, "step": "caps", "amount": 1.5}]})",
       "step 0: \"amount\" must be a whole number from 0 to 1000000000"},
      {R"({"steps": [{"at": 0, "step": "damage", "amount": 0}]})", "step 0: \"amount\" must be a number above 0"},
      {R"({"steps": [{"at": 0, "step": "set", "field": "Nope", "value": 1}]})",
       "step 0: \"Nope\" is not a field of the player record that a script can set"},
      {R"({"steps": [{"at": 0, "step": "set", "field": "Day", "value": "3"}]})",
       "step 0: \"value\" does not fit the field Day"},
      {R"({"steps": [{"at": 0, "step": "teleport", "x": 1, "y": 2}]})", "step 0: \"z\" must be a number"},
  };
  for (const BadCase& c : cases) {
    ScriptFormat::Result r = ScriptFormat::Parse(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST(ScriptFormatTest, EveryStepKindSurvivesWritingAndReadingBack) {
  // The seed is the largest unsigned 64-bit number. A double cannot hold it exactly, so it would
  // come back changed if it passed through one.
  const char* text = R"({"seed": 18446744073709551615, "clock": "2024-05-01T08:00:00Z", "about": "all kinds", "steps": [
    {"at": 0, "step": "set", "field": "TutorialStage", "value": 5},
    {"at": 0.5, "step": "joystick", "x": 0.25, "y": -1},
    {"at": 1, "step": "tap", "path": "UI/Refill/Continue"},
    {"at": 1, "step": "key", "key": "F5"},
    {"at": 2, "step": "event", "name": "Refill"},
    {"at": 3, "step": "teleport", "x": 88.5, "y": 0.17, "z": -495},
    {"at": 4, "step": "caps", "amount": 100},
    {"at": 5, "step": "damage", "amount": 2.5},
    {"at": 6, "step": "kill"},
    {"at": 7.25, "step": "quit"}]})";
  ScriptFormat::Result first = ScriptFormat::Parse(text);
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_EQ(first.script.steps.size(), 10u);
  EXPECT_EQ(*first.script.seed, 18446744073709551615ull);
  EXPECT_EQ(first.script.steps[1].direction, Vec2(0.25f, -1));
  EXPECT_EQ(first.script.steps[5].point, Vec3(88.5f, 0.17f, -495));

  const std::string written = ScriptFormat::Write(first.script);
  ScriptFormat::Result again = ScriptFormat::Parse(written);
  ASSERT_TRUE(again.ok) << again.error << "\n" << written;
  // Writing the reread script must give the same text again, so a second round trip changes
  // nothing.
  EXPECT_EQ(ScriptFormat::Write(again.script), written);
  EXPECT_EQ(again.script.clock, "2024-05-01T08:00:00Z");
  // Direction and point are not compared in this loop. If Write left out a joystick's y or a
  // teleport's z, the second Parse would already have refused the script.
  for (size_t i = 0; i < first.script.steps.size(); ++i) {
    const ScriptStep &a = first.script.steps[i], &b = again.script.steps[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.at, b.at) << i;
    EXPECT_EQ(a.name, b.name) << i;
    EXPECT_EQ(a.amount, b.amount) << i;
    EXPECT_EQ(a.value, b.value) << i;
  }
}
