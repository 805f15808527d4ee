/*
 * Feeds markup strings to the rich text parser and compares the resulting runs, field by field,
 * with a table of expected ones. A run is a piece of text or a sprite that carries the size and
 * colour in force where it stands, so a tag shows up only through its effect on the runs after it.
 * Two further tests cover the tag-free text and parsing into a vector that is used again.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
using Kind = RichText::RunKind;

// Runs written compactly: kind, text, size, absolute, colour (alpha 0 = no colour tag).
struct Expect {
  // For a sprite run the text field holds the sprite's name.
  Kind kind;
  std::string text;
  // A factor of the label's own size while absolute is false, so 1 means unchanged; with absolute
  // set it is the size itself, as in 40 for <size=40>.
  float size = 1;
  bool absolute = false;
  Vec4 color{0};
};

struct Case {
  const char* name;
  std::string markup;
  std::vector<Expect> runs;
};

// Hex pairs as shares of 255: #FFE900 has E9 = 233 for green, so 233 / 255.
const Vec4 Yellow{1, 233 / 255.0f, 0, 1};
const Vec4 Orange{1, 177 / 255.0f, 31 / 255.0f, 1};
const Vec4 White{1, 1, 1, 1};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheExpectedRuns) {
  const Case& c = GetParam();
  auto runs = RichText::Parse(c.markup);
  // This has to be an ASSERT: the loop indexes the expected runs by the parsed count, so a
  // mismatch would read past the end.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
  for (size_t i = 0; i < runs.size(); ++i) {
    const Expect& e = c.runs[i];
    SCOPED_TRACE(::testing::Message() << c.name << " run " << i);
    EXPECT_EQ(runs[i].kind, e.kind);
    EXPECT_EQ(runs[i].text, e.text);
    EXPECT_FLOAT_EQ(runs[i].size, e.size);
    EXPECT_EQ(runs[i].absoluteSize, e.absolute);
    EXPECT_EQ(runs[i].hasColor, e.color.a > 0);
    // Without a colour tag the run's colour is left unchecked, as only the flag matters then.
    if (e.color.a > 0) {
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], e.color[k], 1e-4f);
    }
  }
}

// Sizes combine by multiplying down the open tags: 50% inside 50% gives 0.25, and 50% inside an
// absolute 40 gives 20, still absolute. Tags left open run to the end of the text, and a tag
// directly followed by another adds no empty run.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        Case{"plain", "Melee", {{Kind::Text, "Melee"}}}, Case{"empty", "", {}},
        Case{"unlock price, size never closed",
             "Unlock <sprite name=\"IconCoin\"><size=125%><color=#FFE900>300</color>",
             {{Kind::Text, "Unlock "}, {Kind::Sprite, "IconCoin"}, {Kind::Text, "300", 1.25f, false, Yellow}}},
        Case{"level label", "<size=80%>Lvl</size> 3", {{Kind::Text, "Lvl", 0.8f}, {Kind::Text, " 3"}}},
        Case{"damage label",
             "<size=50%>DMG:</size> <color=#FFB11F>4-7",
             {{Kind::Text, "DMG:", 0.5f}, {Kind::Text, " "}, {Kind::Text, "4-7", 1, false, Orange}}},
        Case{"results line with a named colour and a second sprite",
             "<sprite name=\"IconCoin\">75 <color=white>+ <sprite name=\"IconHPAmmoMax\">",
             {{Kind::Sprite, "IconCoin"},
              {Kind::Text, "75 "},
              {Kind::Text, "+ ", 1, false, White},
              {Kind::Sprite, "IconHPAmmoMax"}}},
        Case{"nested sizes multiply, and an inner absolute size wins",
             "<size=50%>a<size=50%>b</size><size=40>c<size=50%>d",
             {{Kind::Text, "a", 0.5f},
              {Kind::Text, "b", 0.25f},
              {Kind::Text, "c", 40, true},
              {Kind::Text, "d", 20, true}}},
        Case{"nested colours restore the outer one",
             "<color=#FF0000>r<color=#FFFFFF>w</color>r</color>n",
             {{Kind::Text, "r", 1, false, {1, 0, 0, 1}},
              {Kind::Text, "w", 1, false, White},
              {Kind::Text, "r", 1, false, {1, 0, 0, 1}},
              {Kind::Text, "n"}}},
        Case{"sprite takes the current size but never the colour",
             "<size=150%><color=#FF0000><sprite name=Scrap>",
             {{Kind::Sprite, "Scrap", 1.5f}}},
        Case{"unknown tags stay as text", "<b>Bold</b> <i>", {{Kind::Text, "<b>Bold</b> <i>"}}},
        Case{"malformed known tags stay as text",
             "<size=big>x<color=#12>y<sprite>z",
             {{Kind::Text, "<size=big>x<color=#12>y<sprite>z"}}},
        Case{"stray angle brackets and close tags", "1 < 2 </color>> 0", {{Kind::Text, "1 < 2 > 0"}}},
        Case{"tags are case-insensitive, br breaks the line",
             "<COLOR=#FFE900>A</Color><BR>b",
             {{Kind::Text, "A", 1, false, Yellow}, {Kind::Text, "\nb"}}},
        Case{"colour with alpha", "<color=#FFFFFF80>x", {{Kind::Text, "x", 1, false, {1, 1, 1, 128 / 255.0f}}}}));

TEST(RichText, PlainTextDropsTagsAndSprites) {
  EXPECT_EQ(RichText::PlainText("Upgrade <sprite name=\"IconCoin\"><size=125%><color=#FFE900>40</color>"),
            "Upgrade 40");
}

TEST(RichText, ParseReusesTheOutputVector) {
  std::vector<RichText::Run> runs;
  RichText::Parse("<color=#FF0000>a</color>b", runs);
  ASSERT_EQ(runs.size(), 2u);
  // The second parse must replace the two old runs, not append to them, and the reused first run
  // must lose its red.
  RichText::Parse("c", runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "c");
  EXPECT_FALSE(runs[0].hasColor);
}
} // namespace
