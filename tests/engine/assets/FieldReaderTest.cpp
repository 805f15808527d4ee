/*
 * Reads JSON members into variables through FieldReader and checks the result, the target and the
 * wording of each problem. An accepted value overwrites the target and returns true; a rejected
 * one returns false, leaves the target as it was and is passed to a callback. Missing and null
 * members are silent unless the field is required. The Reader helper gathers the callback's
 * messages, and the last test follows the same path through Config into the log.
 */
#include "engine/assets/FieldReader.h"

#include "engine/scene/Config.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;

using engine::FieldChoice;
using engine::FieldRead;
using engine::FieldReader;
using nlohmann::json;

namespace {
/// A reader over `text` that keeps every problem as "key: what".
struct Reader {
  // The callback captures `this`, so a copied or moved Reader would still report into the old
  // object.
  explicit Reader(const char* text)
      : j(json::parse(text)), fields(j, [this](std::string_view key, const std::string& what) {
          problems.push_back(std::string(key) + ": " + what);
        }) {}
  // Members are built in declaration order: `fields` must come last, because it is made from `j`
  // and its callback writes to `problems`.
  json j;
  std::vector<std::string> problems;
  FieldReader fields;
};

enum class Mode { Walk = 0, Run = 1, Crawl = 2 };
} // namespace

TEST(FieldReader, TypedReadsKeepTheDefaultOnAWrongTypeAndSayWhy) {
  Reader r(R"({"i": 7, "half": 2.5, "big": 3000000000, "neg": -1, "text": "x", "yes": true, "f": 3,
               "list": ["a", "b"], "none": null})");
  int32_t i = 1;
  EXPECT_TRUE(r.fields.Get("i", i));
  EXPECT_EQ(i, 7);
  // A fraction, a value above 2147483647, a text and a truth value: none is rounded, clamped or
  // converted to fit.
  for (const char* key : {"half", "big", "text", "yes"}) {
    int32_t v = 5;
    EXPECT_FALSE(r.fields.Get(key, v)) << key;
    EXPECT_EQ(v, 5) << key;
  }
  uint8_t small = 9;
  // The range follows the target's type, so -1 is refused for an unsigned 8-bit target.
  EXPECT_FALSE(r.fields.Get("neg", small));
  EXPECT_EQ(small, 9);
  float f = 0;
  EXPECT_TRUE(r.fields.Get("f", f)); // a whole number is a fine float
  EXPECT_FLOAT_EQ(f, 3.0f);
  EXPECT_FALSE(r.fields.Get("text", f));
  bool b = false;
  EXPECT_FALSE(r.fields.Get("i", b)); // numbers are not truth values
  EXPECT_TRUE(r.fields.Get("yes", b) && b);
  std::vector<std::string> list;
  EXPECT_TRUE(r.fields.Get("list", list));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FALSE(r.fields.Get("text", list));

  // Four problems come from the loop, then one each from the negative number, the text read as
  // float, the number read as bool and the text read as list.
  ASSERT_EQ(r.problems.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(r.problems.begin(), r.problems.end() - 1),
            (std::vector<std::string>{"half: must be a 32-bit integer", "big: must be a 32-bit integer",
                                      "text: must be a 32-bit integer", "yes: must be a 32-bit integer",
                                      "neg: must be a whole number from 0 to 255", "text: must be a number",
                                      "i: must be true or false"}));
  EXPECT_EQ(r.problems.back().rfind("text: ", 0), 0u); // a list of texts: the parser's own reason
  EXPECT_FALSE(r.fields.Ok());
}

TEST(FieldReader, MissingAndNullMembersAreSilentAndLeaveTheTargetAlone) {
  Reader r(R"({"none": null})");
  std::string s = "kept";
  int32_t i = 4;
  Mode m = Mode::Run;
  LayerMask mask = 3;
  EXPECT_FALSE(r.fields.Get("none", s));
  EXPECT_FALSE(r.fields.Get("absent", i));
  // The bound applies to the value in the JSON, not to the default: 4 is below 10 and is still
  // kept without a problem.
  EXPECT_FALSE(r.fields.AtLeast("absent", i, 10));
  EXPECT_FALSE(r.fields.OneOf("none", m, {{"Walk", Mode::Walk}}));
  EXPECT_FALSE(r.fields.Mask("absent", mask));
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(i, 4);
  EXPECT_EQ(m, Mode::Run);
  EXPECT_EQ(mask, 3u);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_TRUE(r.fields.Ok());
  // The static read tells absence apart from a wrong type, and null counts as absent here too.
  EXPECT_EQ(FieldReader::Read(r.j, "none", s), FieldRead::Absent);
}

TEST(FieldReader, ChecksAcceptTheirBoundsAndKeepTheDefaultOutsideThem) {
  Reader r(R"({"zero": 0, "one": 1, "minus": -0.5, "ten": 10, "eleven": 11})");
  // One row per check and key; `problem` is null where the value is accepted.
  struct Case {
    const char* check;
    const char* key;
    bool accepted;
    const char* problem;
  };
  // The bound itself passes AtLeast and both ends of InRange but fails Above: zero is accepted by
  // AtLeast 0 and refused by Above 0.
  const Case cases[] = {
      {"AtLeast 0", "zero", true, nullptr},
      {"AtLeast 0", "minus", false, "minus: must not be negative; keeping 7"},
      {"AtLeast 1", "one", true, nullptr},
      {"AtLeast 1", "zero", false, "zero: must be at least 1; keeping 7"},
      {"Above 0", "zero", false, "zero: must be above 0; keeping 7"},
      {"Above 0", "one", true, nullptr},
      {"InRange 1..10", "one", true, nullptr},
      {"InRange 1..10", "ten", true, nullptr},
      {"InRange 1..10", "eleven", false, "eleven: must be from 1 to 10; keeping 7"},
      {"InRange 1..10", "minus", false, "minus: must be from 1 to 10; keeping 7"},
  };
  for (const Case& c : cases) {
    // Messages and target start fresh for each row, so a refused row must show exactly one
    // message, ending in "keeping 7".
    r.problems.clear();
    float v = 7;
    // As a std::string the name is compared by its characters; comparing the raw pointers would
    // compare addresses.
    const std::string check = c.check;
    bool got = false;
    if (check == "AtLeast 0") got = r.fields.AtLeast(c.key, v, 0.0f);
    if (check == "AtLeast 1") got = r.fields.AtLeast(c.key, v, 1.0f);
    if (check == "Above 0") got = r.fields.Above(c.key, v, 0.0f);
    if (check == "InRange 1..10") got = r.fields.InRange(c.key, v, 1.0f, 10.0f);
    EXPECT_EQ(got, c.accepted) << c.check << " " << c.key;
    if (c.accepted) {
      EXPECT_EQ(v, r.j[c.key].get<float>()) << c.check << " " << c.key;
      EXPECT_TRUE(r.problems.empty()) << c.check << " " << c.key;
    } else {
      EXPECT_EQ(v, 7.0f) << c.check << " " << c.key;
      EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.check << " " << c.key;
    }
  }
  int32_t whole = 7;
  EXPECT_FALSE(r.fields.AtLeast("minus", whole, 0)); // the type is checked before the bound
  EXPECT_EQ(whole, 7);
}

TEST(FieldReader, OneOfTakesNamesAndNumbersOnlyWhenAskedTo) {
  Reader r(R"({"name": "Crawl", "number": 1, "wrong": "Fly", "far": 5})");
  const auto choices = {FieldChoice<Mode>{"Walk", Mode::Walk}, FieldChoice<Mode>{"Run", Mode::Run},
                        FieldChoice<Mode>{"Crawl", Mode::Crawl}};
  Mode m = Mode::Walk;
  EXPECT_TRUE(r.fields.OneOf("name", m, choices));
  EXPECT_EQ(m, Mode::Crawl);
  // Without the last argument a number is refused, even though 1 is the value of Run.
  EXPECT_FALSE(r.fields.OneOf("number", m, choices));
  EXPECT_EQ(m, Mode::Crawl);
  EXPECT_TRUE(r.fields.OneOf("number", m, choices, true));
  EXPECT_EQ(m, Mode::Run);
  EXPECT_FALSE(r.fields.OneOf("wrong", m, choices, true));
  EXPECT_FALSE(r.fields.OneOf("far", m, choices, true));
  EXPECT_EQ(m, Mode::Run);
  // The message names the value being kept, which is whatever the target held at that moment:
  // Crawl first, then Run. The permitted numbers are listed only where numbers are allowed.
  EXPECT_EQ(r.problems, (std::vector<std::string>{
                            "number: must be \"Walk\", \"Run\" or \"Crawl\", not 1; keeping \"Crawl\"",
                            "wrong: must be \"Walk\", \"Run\" or \"Crawl\" (0, 1 or 2), not \"Fly\"; keeping \"Run\"",
                            "far: must be \"Walk\", \"Run\" or \"Crawl\" (0, 1 or 2), not 5; keeping \"Run\""}));
}

TEST(FieldReader, RequiredTextMustBeThereAndNotEmpty) {
  Reader r(R"({"id": "Club", "empty": "", "number": 3})");
  std::string id = "old";
  EXPECT_TRUE(r.fields.Required("id", id));
  EXPECT_EQ(id, "Club");
  // Unlike the plain reads, an absent member is a problem here. An empty text gets the same
  // message as an absent one, while a number is reported as a wrong type.
  for (const char* key : {"empty", "number", "absent"}) EXPECT_FALSE(r.fields.Required(key, id)) << key;
  EXPECT_EQ(id, "Club");
  EXPECT_EQ(r.problems,
            (std::vector<std::string>{"empty: is missing", "number: must be a text", "absent: is missing"}));
}

class FieldReaderInWorld : public TestWorld {};

TEST_F(FieldReaderInWorld, LayerMasksReadAsNumbersOrNamesAndUnknownNamesAreReported) {
  Reader r(R"({"bits": 5, "names": ["Default", "Nowhere", 3, "Obstacles"], "text": "Default", "neg": -1})");
  const int def = Layers::NameToLayer("Default");
  const int obstacles = Layers::NameToLayer("Obstacles");
  // An unknown name gives a negative index, which must not reach Bit below.
  ASSERT_GE(def, 0);
  ASSERT_GE(obstacles, 0);
  LayerMask m = 0;
  EXPECT_TRUE(r.fields.Mask("bits", m));
  EXPECT_EQ(m, 5u);
  // Entries that cannot be used are reported and skipped, and the read still succeeds with the
  // rest. The earlier 5 is replaced, not merged.
  EXPECT_TRUE(r.fields.Mask("names", m));
  EXPECT_EQ(m, Layers::Bit(def) | Layers::Bit(obstacles));
  EXPECT_EQ(r.problems.size(), 2u); // "Nowhere" and 3
  r.problems.clear();
  // A single name has to stand in a list, and a negative number is no mask; both leave the target
  // alone.
  for (const char* key : {"text", "neg"}) EXPECT_FALSE(r.fields.Mask(key, m)) << key;
  EXPECT_EQ(m, Layers::Bit(def) | Layers::Bit(obstacles));
  EXPECT_EQ(r.problems.size(), 2u);
}

TEST_F(FieldReaderInWorld, AComponentsBadFieldIsOneErrorLineNamingObjectTypeAndField) {
  SceneObject& o = GetScene().Create("Crate");
  const json j = json::parse(R"({"speed": -2, "name": "ok"})");
  // Config adds the object's path and the type name to the front of each message.
  Config cfg(j, o, "Mover");
  float speed = 4;
  std::string name;
  EXPECT_FALSE(cfg.AtLeast("speed", speed, 0.0f));
  EXPECT_TRUE(cfg.Get("name", name));
  EXPECT_EQ(speed, 4.0f);
  // Only the speed is logged: -2 is below 0, so 4 stays. The good name adds no line.
  ASSERT_EQ(log->Count(LogLevel::Error), 1);
  EXPECT_EQ(log->lines.back().text, "'" + o.Path() + "' (Mover): field 'speed': must not be negative; keeping 4");
}
