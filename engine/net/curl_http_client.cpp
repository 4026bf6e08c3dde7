#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace engine {
namespace {

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

size_t DropBody(char*, size_t size, size_t count, void*) {
  return size * count;
}

CURL* NewTransfer(const std::string& url, double timeoutSeconds) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return nullptr;
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
  return easy;
}

HttpOutcome OutcomeOf(CURL* easy, CURLcode result) {
  if (result != CURLE_OK) return {false, 0, curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const int code = static_cast<int>(status);
  if (code >= 400) return {false, code, "HTTP status " + std::to_string(code)};
  return {true, code, {}};
}

}  // namespace

// The worker's own bookkeeping: which curl transfer serves which request.
struct CurlHttpClient::Transfers {
  std::map<RequestId, CURL*> byId;

  void Remove(CURLM* multi, RequestId id) {
    auto it = byId.find(id);
    if (it == byId.end()) return;
    curl_multi_remove_handle(multi, it->second);
    curl_easy_cleanup(it->second);
    byId.erase(it);
  }
  std::optional<RequestId> IdOf(CURL* easy) const {
    for (const auto& [id, handle] : byId) {
      if (handle == easy) return id;
    }
    return std::nullopt;
  }
};

CurlHttpClient::CurlHttpClient() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  multi_ = curl_multi_init();
  if (multi_ != nullptr) worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  if (worker_.joinable()) worker_.join();
  if (multi_ != nullptr) curl_multi_cleanup(Multi(multi_));
}

void CurlHttpClient::Wake() {
  if (multi_ != nullptr) curl_multi_wakeup(Multi(multi_));
}

void CurlHttpClient::Send(RequestId id, const std::string& url, double timeoutSeconds) {
  {
    std::lock_guard lock(mutex_);
    if (multi_ == nullptr) {
      finished_.emplace_back(id, HttpOutcome{false, 0, "the network library cannot start"});
      finishedChanged_.notify_all();
      return;
    }
    toStart_.push_back(Job{id, url, timeoutSeconds});
  }
  Wake();
}

void CurlHttpClient::Abort(RequestId id) {
  {
    std::lock_guard lock(mutex_);
    toAbort_.push_back(id);
  }
  Wake();
}

bool CurlHttpClient::WaitForOutcome(double maxSeconds) {
  std::unique_lock lock(mutex_);
  return finishedChanged_.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                   [this] { return !finished_.empty(); });
}

std::vector<std::pair<HttpClient::RequestId, HttpOutcome>> CurlHttpClient::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void CurlHttpClient::Run() {
  CURLM* multi = Multi(multi_);
  Transfers transfers;
  while (true) {
    std::vector<Job> starts;
    std::vector<RequestId> aborts;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      starts = std::exchange(toStart_, {});
      aborts = std::exchange(toAbort_, {});
    }
    std::vector<std::pair<RequestId, HttpOutcome>> done;
    for (const Job& job : starts) {
      CURL* easy = NewTransfer(job.url, job.timeoutSeconds);
      if (easy == nullptr || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        if (easy != nullptr) curl_easy_cleanup(easy);
        done.emplace_back(job.id, HttpOutcome{false, 0, "the request cannot be made"});
        continue;
      }
      transfers.byId[job.id] = easy;
    }
    for (RequestId id : aborts) transfers.Remove(multi, id);

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const std::optional<RequestId> id = transfers.IdOf(message->easy_handle);
      if (!id) continue;
      done.emplace_back(*id, OutcomeOf(message->easy_handle, message->data.result));
      transfers.Remove(multi, *id);
    }
    if (!done.empty()) {
      {
        std::lock_guard lock(mutex_);
        for (auto& d : done) finished_.push_back(std::move(d));
      }
      finishedChanged_.notify_all();
    }
    // Sleeps until a socket or a curl timer needs us, or Send, Abort or the destructor wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [id, easy] : transfers.byId) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

}  // namespace engine
