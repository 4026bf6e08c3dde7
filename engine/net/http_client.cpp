/*
 * Tracks each request from Get until its callback, whatever client carries the transfer. Get
 * records a Pending entry and calls Send; once per frame DeliverDue matches TakeFinished against
 * those entries, times out the late ones and runs the callbacks. Current registers the frame and
 * reset hooks on its first call.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {

std::unique_ptr<HttpClient>& Installed() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

// Rounds up to whole seconds: 2.5 reads as "3 s".
std::string TimeoutText(double seconds) {
  return "no answer within " + std::to_string(static_cast<long>(std::ceil(seconds))) + " s";
}

}  // namespace

HttpClient& HttpClient::Current() {
  static const bool hooked = [] {
    // The hooks look up Current() when they run, so they serve whichever client is installed at
    // that moment.
    Engine::AddPermanentSystem(Engine::Phase::Input, [] { Current().DeliverDue(); });
    Engine::AddResetHook([] { Current().DropAll(); });
    return true;
  }();
  (void)hooked;
  std::unique_ptr<HttpClient>& client = Installed();
  if (!client) client = std::make_unique<OfflineHttpClient>();
  return *client;
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
  if (Installed()) Installed()->DropAll();
  Installed() = std::move(client);
  // Creates the offline client after a null and makes sure the hooks are registered.
  Current();
}

HttpClient::RequestId HttpClient::Get(const std::string& url, double timeoutSeconds,
                                      Callback callback) {
  const RequestId id = nextId_++;
  // NaN, infinite and negative time-outs become 0, which makes the request due in the next frame.
  const double timeout = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? timeoutSeconds : 0;
  pending_.push_back(Pending{id, std::move(callback), timeout,
                             Time::unscaledTimeAsDouble() + timeout, Time::frameCount(),
                             std::nullopt});
  Send(id, url, timeout);
  return id;
}

void HttpClient::DeliverDue() {
  for (auto& [id, outcome] : TakeFinished()) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [id = id](const Pending& p) { return p.id == id; });
    // Outcomes of dropped requests find no entry and vanish; ids keep counting up, so a late one
    // cannot match a newer request.
    if (it != pending_.end() && !it->outcome) it->outcome = std::move(outcome);
  }
  const double now = Time::unscaledTimeAsDouble();
  const int frame = Time::frameCount();
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Even a ready outcome waits for a later frame than the sending one. An outcome that is
    // present wins over a passed deadline.
    if (it->frameSent >= frame || (!it->outcome && now < it->deadline)) {
      ++it;
      continue;
    }
    if (!it->outcome) {
      Abort(it->id);
      it->outcome = HttpOutcome{false, 0, TimeoutText(it->timeout)};
    }
    // Moved out of pending_ first, because a callback that calls Get may reallocate that vector.
    due.push_back(std::move(*it));
    it = pending_.erase(it);
  }
  // Callbacks last: one may send a new request, which then waits for a later frame.
  for (Pending& p : due) {
    if (p.callback) p.callback(*p.outcome);
  }
}

void HttpClient::DropAll() {
  for (const Pending& p : pending_) Abort(p.id);
  pending_.clear();
  TakeFinished();
}

void OfflineHttpClient::Send(RequestId id, const std::string&, double) {
  sent_.push_back(id);
}

void OfflineHttpClient::Abort(RequestId id) {
  std::erase(sent_, id);
}

std::vector<std::pair<HttpClient::RequestId, HttpOutcome>> OfflineHttpClient::TakeFinished() {
  std::vector<std::pair<RequestId, HttpOutcome>> finished;
  for (RequestId id : sent_) finished.emplace_back(id, HttpOutcome{false, 0, "offline"});
  sent_.clear();
  return finished;
}

}  // namespace engine
