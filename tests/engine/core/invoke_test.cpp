/*
 * Checks delayed calls made through a component: the frame in which they fire, their order,
 * cancelling, and what happens when the owner is inactive or destroyed. The clock moves 0.1 per
 * frame, so a delay translates directly into a frame number, and Note() supplies a callback that
 * records that number in fired_.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"

namespace engine {
namespace {

struct Caller : Behaviour {};

class InvokeTest : public ::testing::Test {
 protected:
  HeadlessRuntime runtime_{0.1f};
  // The order of these members matters: the object is created after the runtime is set up, and the
  // component is added to the finished object.
  GameObject* go_ = GameObject::Create("caller");
  Caller* caller_ = go_->AddComponent<Caller>();
  std::vector<int> fired_;  // frame numbers
  std::function<void()> Note() {
    return [this] { fired_.push_back(Time::frameCount()); };
  }
};

TEST_F(InvokeTest, FiresInTheFirstFrameThatReachesTheDelay) {
  struct Case {
    float delay;
    int frame;
  };
  // A call fires once time has reached its delay: 0.15 is not reached at 0.1 in frame 1, but is at
  // 0.2 in frame 2. A zero delay still waits for a frame.
  for (const Case c :
       {Case{0.0f, 1}, Case{0.1f, 1}, Case{0.15f, 2}, Case{0.2f, 2}, Case{1.0f, 10}}) {
    SCOPED_TRACE(c.delay);
    // A fresh runtime per case starts the frame count at 0 again.
    HeadlessRuntime fresh{0.1f};
    fired_.clear();
    auto* caller = GameObject::Create("c")->AddComponent<Caller>();
    InvokeHandle h = caller->Invoke(Note(), c.delay);
    EXPECT_TRUE(caller->IsInvoking(h));
    fresh.Frames(12);
    EXPECT_EQ(fired_, (std::vector<int>{c.frame}));
    EXPECT_FALSE(caller->IsInvoking(h));
  }
}

TEST_F(InvokeTest, CancelledCallsDoNotFire) {
  InvokeHandle a = caller_->Invoke(Note(), 0.2f);
  caller_->Invoke(Note(), 0.3f);
  caller_->CancelInvoke(a);
  EXPECT_FALSE(caller_->IsInvoking(a));
  runtime_.Frames(5);
  EXPECT_EQ(fired_, (std::vector<int>{3}));
  caller_->Invoke(Note(), 0.1f);
  caller_->Invoke(Note(), 0.2f);
  caller_->CancelAllInvokes();
  runtime_.Frames(5);
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(InvokeTest, CallsGoOnWhileInactiveAndEndWithDestruction) {
  caller_->Invoke(Note(), 0.2f);
  go_->SetActive(false);
  runtime_.Frames(3);
  EXPECT_EQ(fired_, (std::vector<int>{2}));
  // Made after frame 3, so due in frame 5, but the object is gone at the end of frame 4.
  caller_->Invoke(Note(), 0.2f);
  Destroy(go_);
  runtime_.Frames(5);
  EXPECT_EQ(fired_.size(), 1u);
}

TEST_F(InvokeTest, DueCallsFireInDueOrderAndACallMayCancelAnother) {
  std::vector<std::string> order;
  InvokeHandle later;
  caller_->Invoke([&] { order.push_back("b"); }, 0.15f);
  caller_->Invoke(
      [&] {
        order.push_back("a");
        caller_->CancelInvoke(later);
      },
      0.05f);
  // Due in frame 1 together with "a", which is due earlier and cancels it before its turn. The
  // call for "b" was added first but is due only in frame 2.
  later = caller_->Invoke([&] { order.push_back("never"); }, 0.1f);
  runtime_.Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(InvokeTest, ZeroDelayAddedByADueCallWaitsForTheNextFrame) {
  caller_->Invoke(
      [&] {
        fired_.push_back(Time::frameCount());
        // Already due when added, yet not run in the same pass, so a call that keeps re-adding
        // itself cannot hold up the frame.
        caller_->Invoke(Note(), 0);
      },
      0);
  runtime_.Frames(2);
  EXPECT_EQ(fired_, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace engine
