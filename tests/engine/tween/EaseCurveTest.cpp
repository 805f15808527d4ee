/*
 * Pins the numeric results of the easing functions and of keyframe curves, including their
 * behaviour outside the time range. Eases are compared with a table of expected values and sent
 * through their names and back. Curves are read from JSON, evaluated between and beyond their
 * keys, and must stay unchanged when the JSON is rejected.
 */
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct EaseRow {
  Ease ease;
  float at25, at50, at75;
};

// Worked out by hand from the textbook formulas (back eases with the usual 1.70158 overshoot).
const EaseRow kEaseTable[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, 0.817410f, 1.087698f, 1.064137f},
};
} // namespace

TEST(Ease, ValuesAtQuarterHalfAndThreeQuarters) {
  for (const EaseRow& r : kEaseTable) {
    SCOPED_TRACE(ease::Name(r.ease));
    // The table holds six decimals at most, so the tolerance is 1e-5. For example, InOutQuad at
    // 0.25 is 2 x 0.25 x 0.25 = 0.125.
    EXPECT_NEAR(ease::Evaluate(r.ease, 0.25f), r.at25, 1e-5);
    EXPECT_NEAR(ease::Evaluate(r.ease, 0.5f), r.at50, 1e-5);
    EXPECT_NEAR(ease::Evaluate(r.ease, 0.75f), r.at75, 1e-5);
  }
}

TEST(Ease, EveryEaseHitsBothEndsExactlyAndClampsTime) {
  // The loop relies on the enumerators running from 0 without gaps and on InOutBack being the
  // last; an ease added after it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(ease::Name(e));
    EXPECT_EQ(ease::Evaluate(e, 0), 0.0f);
    EXPECT_EQ(ease::Evaluate(e, 1), 1.0f);
    EXPECT_EQ(ease::Evaluate(e, -3), 0.0f);
    EXPECT_EQ(ease::Evaluate(e, 7), 1.0f);
    Ease back = Ease::Linear;
    ASSERT_TRUE(ease::FromName(ease::Name(e), back));
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::OutBack;
  // Names are case-sensitive, and a failed lookup leaves the output argument as it was.
  EXPECT_FALSE(ease::FromName("outback", e));
  EXPECT_EQ(e, Ease::OutBack);
}

TEST(Curve, FromJsonEvaluatesHermiteSegmentsAndClamps) {
  // A hop: flat start, peak 1 at the middle, flat landing; the second segment has sloped keys.
  const auto j = nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 1], [2, 1, 1, 1]]})");
  // A key is time, value, incoming tangent, outgoing tangent. The third key lands flat with 0 and
  // leaves with slope 1.
  Curve c;
  std::string error;
  ASSERT_TRUE(Curve::FromJson(j, c, error)) << error;
  ASSERT_EQ(c.Keys().size(), 4u);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);      // smoothstep midpoint of a 0..1 rise
  // A quarter into the segment gives 3 x 0.0625 - 2 x 0.015625 = 0.15625.
  EXPECT_FLOAT_EQ(c.Evaluate(0.125f), 0.15625f); // smoothstep at a quarter of the segment
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 0.5f);       // tangents of 1 over a rise of 1: a straight line
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), 0.25f);
  EXPECT_FLOAT_EQ(c.Evaluate(-4), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 1);
}

TEST(Curve, KeysInAnyOrderAndShortKeysWithFlatTangents) {
  Curve c;
  std::string error;
  ASSERT_TRUE(Curve::FromJson(nlohmann::json::parse(R"({"keys": [[1, 10], [0, 0]]})"), c, error)) << error;
  EXPECT_FLOAT_EQ(c.Keys().front().time, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 5);
  // Linear01 needs sloped tangents for this: flat ones would give 0.216 at 0.3.
  EXPECT_FLOAT_EQ(Curve::Linear01().Evaluate(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0);
}

TEST(Curve, BadJsonIsRejectedAndLeavesTheCurveAlone) {
  const char* bad[] = {
      R"([[0, 0], [1, 1]])",        R"({"keys": 3})",          R"({"keys": []})", R"({"keys": [[0, 0, 1]]})",
      R"({"keys": [[0, "high"]]})", R"({"frames": [[0, 0]]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    Curve c = Curve::Linear01();
    std::string error;
    EXPECT_FALSE(Curve::FromJson(nlohmann::json::parse(text), c, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(c.Keys().size(), 2u);
    // The JSON library's conversion has no error argument, so it reports by exception what
    // FromJson reports by returning false.
    EXPECT_THROW(nlohmann::json::parse(text).get<Curve>(), std::invalid_argument);
  }
}
