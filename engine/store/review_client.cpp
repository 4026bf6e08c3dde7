/*
 * Implements the review clients, whose callbacks are queued with CallNextFrame rather than run
 * inside the request or launch. Create takes a client from the one installed factory, or builds
 * the desktop client when that factory is empty. The scripted client also counts its calls, even
 * those without a callback.
 */
#include "engine/store/review_client.h"

#include <utility>

#include "engine/core/next_frame.h"

namespace engine {
namespace {

ReviewClient::Factory& InstalledFactory() {
  static ReviewClient::Factory factory;
  return factory;
}

void CompleteNextFrame(std::function<void()> done) {
  if (done) CallNextFrame(std::move(done));
}

}  // namespace

std::shared_ptr<ReviewClient> ReviewClient::Create() {
  if (InstalledFactory()) return InstalledFactory()();
  return std::make_shared<DesktopReviewClient>();
}

void ReviewClient::SetFactory(Factory factory) {
  InstalledFactory() = std::move(factory);
}

void DesktopReviewClient::RequestReviewFlow(RequestCallback done) {
  if (!done) return;
  CallNextFrame([done] { done(ReviewErrorCode::NotAvailable, ReviewInfo{}); });
}

void DesktopReviewClient::LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) {
  CompleteNextFrame(std::move(done));
}

void ScriptedReviewClient::RequestReviewFlow(RequestCallback done) {
  ++requests;
  if (!done) return;
  // Copied now, so changing answer before the next frame does not alter this reply.
  const ReviewErrorCode code = answer;
  CallNextFrame([done, code] { done(code, ReviewInfo{1}); });
}

void ScriptedReviewClient::LaunchReviewFlow(const ReviewInfo&, std::function<void()> done) {
  ++launches;
  CompleteNextFrame(std::move(done));
}

}  // namespace engine
