/*
 * Checks that review requests are answered through callbacks run by later frames, first with the
 * desktop client and then with a scripted one installed through the static factory.
 */
#include "engine/store/review_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

TEST(ReviewClientTest, TheDesktopHasNoStoreAndSaysSoInTheNextFrame) {
  HeadlessRuntime runtime;
  runtime.Frame();
  std::optional<ReviewErrorCode> answer;
  ReviewClient::Create()->RequestReviewFlow(
      [&answer](ReviewErrorCode code, ReviewInfo) { answer = code; });
  // Still empty here: the callback must not run inside the request itself.
  EXPECT_FALSE(answer);
  runtime.Frame();
  EXPECT_EQ(answer, ReviewErrorCode::NotAvailable);
}

TEST(ReviewClientTest, AFactoryServesTestsAScriptedClient) {
  HeadlessRuntime runtime;
  auto scripted = std::make_shared<ScriptedReviewClient>();
  // The factory's copy of the pointer makes both Create calls below yield the same object, so its
  // counters cover the whole flow.
  ReviewClient::SetFactory([scripted] { return scripted; });
  bool launched = false;
  ReviewClient::Create()->RequestReviewFlow([&launched](ReviewErrorCode code, ReviewInfo info) {
    EXPECT_EQ(code, ReviewErrorCode::NoError);
    ReviewClient::Create()->LaunchReviewFlow(info, [&launched] { launched = true; });
  });
  runtime.Frames(2);
  EXPECT_EQ(scripted->requests, 1);
  EXPECT_EQ(scripted->launches, 1);
  EXPECT_TRUE(launched);
  // The factory outlives this test, so it is cleared for those that follow.
  ReviewClient::SetFactory({});
}

}  // namespace
}  // namespace engine
