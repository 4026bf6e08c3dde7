#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How one GET ended.
struct HttpOutcome {
  bool ok = false;    // an HTTP answer came back with a status below 400
  int status = 0;     // the answer's status; 0 when none came
  std::string error;  // why it failed; empty when ok
};

// HTTP GET for the game. Every request answers exactly once, on the main thread, in a frame after
// the one that sent it: with its outcome, or with a time-out error once its time-out has passed
// on the unscaled clock without one. The frame never waits for the network; implementations do
// the transfer elsewhere and hand finished outcomes over.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpOutcome&)>;
  using RequestId = int;

  virtual ~HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the game talks to: an offline one (every request fails) until another is
  // installed.
  static HttpClient& Current();
  // Replaces the current client (null installs an offline one); its requests end unanswered.
  static void Install(std::unique_ptr<HttpClient> client);

  RequestId Get(const std::string& url, double timeoutSeconds, Callback callback);
  std::size_t InFlight() const { return pending_.size(); }

  // Answers what has finished or timed out; the engine calls it at the start of every frame.
  void DeliverDue();
  // Ends every request without an answer (an engine reset ends the callers too).
  void DropAll();

 protected:
  HttpClient() = default;

  // Starts the transfer; its outcome comes back through TakeFinished.
  virtual void Send(RequestId id, const std::string& url, double timeoutSeconds) = 0;
  // Stops a transfer whose answer is no longer wanted.
  virtual void Abort(RequestId id) = 0;
  // The outcomes finished since the last call; called on the main thread.
  virtual std::vector<std::pair<RequestId, HttpOutcome>> TakeFinished() = 0;

 private:
  struct Pending {
    RequestId id;
    Callback callback;
    double timeout;
    double deadline;
    int frameSent;
    std::optional<HttpOutcome> outcome;
  };

  std::vector<Pending> pending_;
  RequestId nextId_ = 1;
};

// No network: every request fails with "offline".
class OfflineHttpClient : public HttpClient {
 protected:
  void Send(RequestId id, const std::string& url, double timeoutSeconds) override;
  void Abort(RequestId id) override;
  std::vector<std::pair<RequestId, HttpOutcome>> TakeFinished() override;

 private:
  std::vector<RequestId> sent_;
};

}  // namespace engine
