/*
 * Checks the form of new GUIDs and that they do not depend on the seeded generator.
 */
#include "engine/platform/guid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/random.h"

namespace engine {
namespace {

TEST(Guid, IsAVersion4GuidInLowercaseText) {
  for (int i = 0; i < 100; ++i) {
    std::string guid = NewGuid();
    ASSERT_EQ(guid.size(), 36u);
    // The third group starts with the version, 4; the fourth starts with 8, 9, a or b, the variant
    // bits.
    EXPECT_THAT(guid, ::testing::MatchesRegex(
                          "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  }
}

TEST(Guid, NeverRepeatsEvenAfterReseeding) {
  std::set<std::string> guids;
  for (int i = 0; i < 1000; ++i) {
    // GUIDs drawn from this generator would all be equal.
    Random::Seed(1);
    guids.insert(NewGuid());
  }
  EXPECT_EQ(guids.size(), 1000u);
}

}  // namespace
}  // namespace engine
