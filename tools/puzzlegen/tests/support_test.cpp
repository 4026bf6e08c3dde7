/*
 * Checks four helpers by their visible results: guid text, the seeded random stream, a keyed memo
 * and a parallel loop. Each test builds the objects it uses, so no state passes from one test to
 * the next and their order does not matter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <vector>

#include "guid.h"
#include "outcome_memo.h"
#include "parallel.h"
#include "random.h"

namespace puzzlegen {
namespace {

TEST(GuidTest, TextHasTheGuidShape) {
  // The result shows the two fixed fields: the digit c of the first number gives way to 4, and the
  // leading f of the second becomes b, its top two bits forced to 10.
  const std::string guid = GuidText(0x0123456789abcdefULL, 0xfedcba9876543210ULL);
  EXPECT_EQ(guid, "01234567-89ab-4def-bedc-ba9876543210");
  EXPECT_TRUE(IsGuidText(guid));
  EXPECT_TRUE(IsGuidText(GuidText(0, 0)));
  EXPECT_TRUE(IsGuidText(GuidText(~0ULL, ~0ULL)));
}

TEST(GuidTest, RejectsOtherTexts) {
  for (const char* text :
       {"", "guid not set", "01234567-89AB-4DEF-BEDC-BA9876543210",
        "01234567-89ab-4def-bedc-ba987654321", "01234567x89ab-4def-bedc-ba9876543210",
        "01234567-89ab-4def-bedc-ba98765432100", "01234567-89ab-4def-bedc-ba987654321g"}) {
    EXPECT_FALSE(IsGuidText(text)) << text;
  }
}

TEST(RandomTest, SameSeedSameStreamAndBoundsHold) {
  Random a(3);
  Random b(3);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = a.Below(7);
    EXPECT_EQ(value, b.Below(7));
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    seen.insert(value);
  }
  // The seed is fixed, so this coverage check comes out the same on each run.
  EXPECT_EQ(seen.size(), 7u);
}

TEST(OutcomeMemoTest, KeepsEveryEntryAcrossGrowth) {
  OutcomeMemo memo;
  constexpr std::uint64_t kCount = 20000;
  for (std::uint64_t key = 1; key <= kCount; ++key) {
    memo.Insert(key * 977, {key, 1.0 / static_cast<double>(key), static_cast<std::uint32_t>(key)});
  }
  EXPECT_EQ(memo.size(), kCount);
  for (std::uint64_t key = 1; key <= kCount; ++key) {
    const auto found = memo.Find(key * 977);
    ASSERT_TRUE(found) << key;
    EXPECT_EQ(found->solutions, key);
  }
  // Stored keys are multiples of 977, so 5 was never inserted.
  EXPECT_FALSE(memo.Find(5));
}

TEST(ParallelForTest, RunsEveryJobExactlyOnce) {
  std::vector<std::atomic<int>> runs(500);
  ParallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; });
  for (const auto& count : runs) EXPECT_EQ(count.load(), 1);
  ParallelFor(0, [](std::size_t) { FAIL() << "no job to run"; });
}

TEST(ParallelForTest, PassesAFailureOnAfterAllJobsEnd) {
  std::atomic<int> finished = 0;
  EXPECT_THROW(ParallelFor(64,
                           [&](std::size_t i) {
                             if (i == 10) throw std::runtime_error("job failed");
                             ++finished;
                           }),
               std::runtime_error);
  // Job 10 throws before its increment, so 64 jobs leave 63. The failure must not keep the other
  // jobs from running.
  EXPECT_EQ(finished.load(), 63);
}

}  // namespace
}  // namespace puzzlegen
