/*
 * Checks how puzzle tuning is read from JSON and what makes it be refused. The shipped file is
 * loaded from the content directory, while single values are checked on the small valid document
 * in kGood. Most refusal cases are kGood with one piece replaced, so the piece named in the case
 * is its one fault. A parameterized test feeds each case to ParseTuning and expects a ContentError
 * that names both the source and the reason.
 */
#include "puzzle/tuning.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "puzzle/content_error.h"

namespace lastpiece {
namespace {

TEST(TuningTest, ShippedTuningLoads) {
  const Tuning tuning = LoadTuning(std::filesystem::path(LP_CONTENT_DIR) / "tuning.json");
  EXPECT_GT(tuning.tileSize, 0);
  for (Difficult d :
       {Difficult::Easy, Difficult::Intermediate, Difficult::Advanced, Difficult::Expert}) {
    EXPECT_GT(tuning.timerSeconds.For(d), 0);
    EXPECT_GT(tuning.completionPoints.For(d), 0);
    EXPECT_GT(tuning.maxTimePoints.For(d), 0);
  }
  // Harder sets give more time.
  EXPECT_LT(tuning.timerSeconds.easy, tuning.timerSeconds.expert);
}

TEST(TuningTest, ValuesOutsideTheFourFallToExpert) {
  // Four different values show which member For picked: 9 matches no enumerator and must still
  // give 4, the Expert value.
  PerDifficulty<int> values{1, 2, 3, 4};
  EXPECT_EQ(values.For(Difficult::Intermediate), 2);
  EXPECT_EQ(values.For(static_cast<Difficult>(9)), 4);
}

// The cases below search for exact pieces of this text, so its spacing and numbers must stay in
// step with them. "Easy": 5 occurs only under maxTimePoints, for example, because the other Easy
// values start with 6 and 1.
const char* kGood = R"({"tileSize": 1.5,
  "timerSeconds": {"Easy": 60, "Intermediate": 90, "Advanced": 120, "Expert": 180},
  "completionPoints": {"Easy": 10, "Intermediate": 20, "Advanced": 30, "Expert": 40},
  "maxTimePoints": {"Easy": 5, "Intermediate": 6, "Advanced": 7, "Expert": 8}})";

TEST(TuningTest, ParsesEveryValue) {
  const Tuning tuning = ParseTuning(kGood, "good.json");
  EXPECT_FLOAT_EQ(tuning.tileSize, 1.5f);
  EXPECT_FLOAT_EQ(tuning.timerSeconds.advanced, 120);
  EXPECT_EQ(tuning.completionPoints.intermediate, 20);
  EXPECT_EQ(tuning.maxTimePoints.expert, 8);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The reason is a piece of the expected message, not the whole.
struct BadTuning {
  const char* name;
  std::string json;
  const char* reason;
};

// Changes the first match only. If the piece is not found, std::string::replace throws
// out_of_range, so a stale case cannot quietly test the unchanged document.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class BadTuningTest : public ::testing::TestWithParam<BadTuning> {};

TEST_P(BadTuningTest, IsRefusedNamingTheSourceAndReason) {
  try {
    ParseTuning(GetParam().json, "tuning-under-test.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("tuning-under-test.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

// The last two cases add keys that kGood lacks, which shows that such keys may be absent but are
// checked when present. 1e300 is beyond a float, and 1e-300 is positive but would become 0 as one.
// 1e30 does fit a float, so the limit for a timer is tighter than the type's range.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTuningTest,
    ::testing::Values(
        BadTuning{"Malformed", "{\"tileSize\": ", "malformed JSON"},
        BadTuning{"NotAnObject", "[1, 2]", "not an object"},
        BadTuning{"NoTileSize", Replace(kGood, "\"tileSize\": 1.5,", ""), "tileSize"},
        BadTuning{"ZeroTileSize", Replace(kGood, "1.5", "0"), "tileSize"},
        BadTuning{"NoExpertTimer", Replace(kGood, ", \"Expert\": 180", ""), "Expert"},
        BadTuning{"TextTimer", Replace(kGood, "\"Easy\": 60", "\"Easy\": \"60\""), "not a number"},
        BadTuning{"NegativePoints", Replace(kGood, "\"Easy\": 10", "\"Easy\": -10"),
                  "out of range"},
        BadTuning{"FractionalPoints", Replace(kGood, "\"Easy\": 5", "\"Easy\": 5.5"),
                  "whole number"},
        // Each would pass a plain sign check and break the game once narrowed.
        BadTuning{"HugeTimer", Replace(kGood, "\"Easy\": 60", "\"Easy\": 1e30"),
                  "timerSeconds.Easy is out of range"},
        BadTuning{"TimerBeyondAFloat", Replace(kGood, "\"Expert\": 180", "\"Expert\": 1e300"),
                  "timerSeconds.Expert is out of range"},
        BadTuning{"HugeTileSize", Replace(kGood, "1.5", "1e300"), "tileSize is out of range"},
        BadTuning{"TinyTileSize", Replace(kGood, "1.5", "1e-300"), "tileSize is out of range"},
        BadTuning{"HugeCompletionPoints", Replace(kGood, "\"Easy\": 10", "\"Easy\": 1e9"),
                  "completionPoints.Easy is out of range"},
        BadTuning{"HugeTimePoints", Replace(kGood, "\"Expert\": 8", "\"Expert\": 1000000000"),
                  "maxTimePoints.Expert is out of range"},
        BadTuning{
            "HugeBlinkThreshold",
            Replace(kGood, "{\"tileSize\"", "{\"lowSecondsTimeStartBlink\": 1e30, \"tileSize\""),
            "lowSecondsTimeStartBlink is out of range"},
        BadTuning{"NegativeDropDistance",
                  Replace(kGood, "{\"tileSize\"", "{\"minDropDistance\": -1, \"tileSize\""),
                  "minDropDistance is out of range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TuningTest, MissingFileIsAContentError) {
  EXPECT_THROW(LoadTuning("/nonexistent/lastpiece/tuning.json"), ContentError);
}

}  // namespace
}  // namespace lastpiece
