#pragma once

#include <functional>
#include <memory>

namespace engine {

// Why a review flow could not be had.
enum class ReviewErrorCode { NoError, NotAvailable };

// What a successful request hands on to the launch.
struct ReviewInfo {
  int flow = 0;
};

// The store's in-app review: request a flow, then launch it with what the request gave. Both
// complete later, on the main thread, never inside the call.
class ReviewClient {
 public:
  using RequestCallback = std::function<void(ReviewErrorCode, ReviewInfo)>;
  using Factory = std::function<std::shared_ptr<ReviewClient>()>;

  virtual ~ReviewClient() = default;

  // A new client from the installed factory: the desktop one unless tests set another.
  static std::shared_ptr<ReviewClient> Create();
  // Replaces the factory; an empty one restores the desktop client.
  static void SetFactory(Factory factory);

  virtual void RequestReviewFlow(RequestCallback done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

// The desktop has no store: every request completes with NotAvailable in the next frame, and a
// launch completes in the next frame having shown nothing.
class DesktopReviewClient : public ReviewClient {
 public:
  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
};

// A client whose answer a test chooses; it counts what it was asked. Answers come in the next
// frame.
class ScriptedReviewClient : public ReviewClient {
 public:
  ReviewErrorCode answer = ReviewErrorCode::NoError;
  int requests = 0;
  int launches = 0;

  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
};

}  // namespace engine
