#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/http_client.h"

namespace engine {

// HTTP GET through libcurl on a worker thread of its own: the main thread only queues requests
// and collects finished outcomes, so a slow or silent server never holds a frame. The worker
// also loads libcurl, so the program's start does not wait for it. Only http and
// https addresses are fetched; redirects are not followed (any answer is an answer), bodies are
// dropped, and curl's own time-out matches the request's. Destroy it before the process exits:
// the TLS library libcurl loads cleans up in an exit handler, and neither frees the state of a
// worker that ends after it nor is safe to call from one.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;

  // Blocks, outside any frame, until some transfer has finished since the last frame took the
  // outcomes, or `maxSeconds` of real time have passed; true when one has. For tests and tools
  // that drive frames faster than real time.
  bool WaitForOutcome(double maxSeconds);

 protected:
  void Send(RequestId id, const std::string& url, double timeoutSeconds) override;
  void Abort(RequestId id) override;
  std::vector<std::pair<RequestId, HttpOutcome>> TakeFinished() override;

 private:
  struct Job {
    RequestId id;
    std::string url;
    double timeoutSeconds;
  };
  struct Transfers;

  void Run();
  void Wake();

  std::mutex mutex_;
  std::condition_variable finishedChanged_;
  std::condition_variable firstRequest_;
  std::vector<Job> toStart_;
  std::vector<RequestId> toAbort_;
  std::vector<std::pair<RequestId, HttpOutcome>> finished_;
  bool stopping_ = false;
  bool unavailable_ = false;  // libcurl could not be loaded or started
  void* multi_ = nullptr;     // CURLM, kept out of this header; set by the worker once it is up
  std::thread worker_;        // last: it starts once the rest is in place
};

}  // namespace engine
