#include "foundation/shared_assets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/headless/headless_runtime.h"
#include "foundation/shared_keys.h"

namespace lastpiece {
namespace {

TEST(SharedAssetsTest, AKeyNamesOneAssetCreatedAtItsFirstUse) {
  engine::HeadlessRuntime runtime{0.05f};
  engine::BoolVariable& first = Shared(keys::isFirstTimePlaying, true);
  EXPECT_TRUE(first.Value());
  EXPECT_EQ(first.name(), "isFirstTimePlaying");
  first.SetValue(false);
  // Later users get the same asset; a first value given then no longer applies.
  EXPECT_EQ(&Shared(keys::isFirstTimePlaying, true), &first);
  EXPECT_FALSE(Shared(keys::isFirstTimePlaying).Value());
}

TEST(SharedAssetsTest, ANameTakenByAnotherTypeFailsLoudly) {
  engine::HeadlessRuntime runtime{0.05f};
  Shared(keys::showTimer);
  EXPECT_THROW(Shared(SharedKey<engine::IntVariable>("showTimer")), std::invalid_argument);
}

}  // namespace
}  // namespace lastpiece
