/*
 * Checks how amounts are shortened to thousands, and that the separators come from the format in
 * force.
 */
#include "game/UI/TextProcessor.h"

#include <gtest/gtest.h>

using namespace game;

namespace {
struct TextProcessorTest : ::testing::Test {
  // The number format is static, so a test's separators would otherwise leak into the next test.
  void TearDown() override { TextProcessor::UseDeviceNumberFormat(); }
};
} // namespace

TEST_F(TextProcessorTest, BordersOfEachFormatWithEnglishSeparators) {
  TextProcessor::SetNumberFormat(".", ",");
  // Decimals follow the amount before rounding: 9999 keeps two and gives 10.00K, while 10000 has
  // one.
  const std::pair<int, const char*> cases[] = {
      {999, "999"},     {1000, "1.00K"},    {1500, "1.50K"},  {9999, "10.00K"},   {10000, "10.0K"},
      {12345, "12.3K"}, {99999, "100.0K"},  {100000, "100K"}, {999999, "1,000K"}, {1000000, "1000000"},
      {-5, "-5"},       {-20000, "-20000"}, {0, "0"},
  };
  for (auto [amount, text] : cases) EXPECT_EQ(TextProcessor::GetAmount(amount), text) << amount;
}

TEST_F(TextProcessorTest, SeparatorsFollowTheNumberFormat) {
  TextProcessor::SetNumberFormat(",", ".");
  EXPECT_EQ(TextProcessor::GetAmount(1500), "1,50K");
  EXPECT_EQ(TextProcessor::GetAmount(999999), "1.000K");
  EXPECT_EQ(TextProcessor::GetAmount(1000000), "1000000"); // plain integers are never grouped
}
