/*
 * Checks two text formatters with tables of input and expected text: byte counts, which also
 * follow the selected locale, and play times in seconds. The locale is static state shared by the
 * process, so the one test that selects a locale resets it before and after.
 */
#include "foundation/utils.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/localization/localization_settings.h"

namespace lastpiece {
namespace {

struct SizeCase {
  long bytes;
  const char* text;
};

class GetSizeInMemoryTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(GetSizeInMemoryTest, PicksTheUnitAndAtMostTwoDecimals) {
  EXPECT_EQ(Utils::GetSizeInMemory(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GetSizeInMemoryTest,
    ::testing::Values(SizeCase{0, "0 B"}, SizeCase{1023, "1023 B"}, SizeCase{1024, "1 KB"},
                      SizeCase{1536, "1.5 KB"}, SizeCase{3670016, "3.5 MB"},
                      SizeCase{1048575, "1024 KB"}, SizeCase{1048576, "1 MB"},
                      SizeCase{1100, "1.07 KB"}, SizeCase{-5, "-5 B"}, SizeCase{-4096, "-4096 B"},
                      SizeCase{1099511627776L, "1 TB"}, SizeCase{1125899906842624L, "1024 TB"},
                      SizeCase{1073741824L * 3 / 2, "1.5 GB"}));

TEST(GetSizeInMemoryCultureTest, UsesTheSelectedCulturesDecimalSeparator) {
  engine::LocalizationSettings::Reset();
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("pt"));
  EXPECT_EQ(Utils::GetSizeInMemory(1536), "1,5 KB");
  // Without this, later tests in the process would format with the comma.
  engine::LocalizationSettings::Reset();
}

// Minutes never roll over into hours: 36125 s is 602 * 60 + 5, so "602:05". Fractions are cut, not
// rounded, so 59.99 stays in minute 0.
TEST(FormatMinutesSecondsTest, WholeMinutesAndSecondsByFloor) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},
               {0.99f, "00:00"},
               {59.99f, "00:59"},
               {60, "01:00"},
               {90, "01:30"},
               {599.5f, "09:59"},
               {3599, "59:59"},
               {5999, "99:59"},
               {6000, "100:00"},
               {36125, "602:05"},
               // A damaged save's time gives no undefined conversion.
               {std::numeric_limits<float>::quiet_NaN(), "00:00"},
               {std::numeric_limits<float>::infinity(), "00:00"},
               {std::numeric_limits<float>::max(), "00:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMinutesSeconds(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace lastpiece
