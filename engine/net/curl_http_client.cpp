/*
 * Runs HTTP GETs on one worker thread with curl's multi interface, bound at run time. Send and
 * Abort only append to queues under mutex_ and call Wake; Run swaps the queues out, starts and
 * removes transfers, drives curl without holding the lock, and appends outcomes to finished_,
 * which TakeFinished empties. The transfers belong to the worker alone; other threads touch the
 * multi handle just to wake it, under mutex_. Shutdown sets stopping_, wakes the worker and joins
 * it, and the worker frees the curl handles on its way out.
 */
#include "engine/net/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

// libcurl and the thirty-odd libraries it pulls in take milliseconds to load and bind, and the
// game needs none of it before its first request; so the worker loads it, off the main thread.
struct Curl {
  // decltype takes the signatures from curl.h without using the functions themselves, so these
  // pointers create no link-time dependency on libcurl.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// Loaded and initialised once per process, the first time a worker asks; null when it cannot be.
const Curl* LoadCurl() {
  // A function-local static is initialised once even with several threads, and a failure is
  // remembered too: after a null result no later call tries again. The table inside is static so
  // that the returned pointer outlives the lambda.
  static const Curl* const curl = []() -> const Curl* {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Curl c;
    const bool all = ResolveSymbol(library, "curl_global_init", c.global_init) &&
                     ResolveSymbol(library, "curl_easy_init", c.easy_init) &&
                     ResolveSymbol(library, "curl_easy_setopt", c.easy_setopt) &&
                     ResolveSymbol(library, "curl_easy_getinfo", c.easy_getinfo) &&
                     ResolveSymbol(library, "curl_easy_strerror", c.easy_strerror) &&
                     ResolveSymbol(library, "curl_easy_cleanup", c.easy_cleanup) &&
                     ResolveSymbol(library, "curl_multi_init", c.multi_init) &&
                     ResolveSymbol(library, "curl_multi_add_handle", c.multi_add_handle) &&
                     ResolveSymbol(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
                     ResolveSymbol(library, "curl_multi_perform", c.multi_perform) &&
                     ResolveSymbol(library, "curl_multi_info_read", c.multi_info_read) &&
                     ResolveSymbol(library, "curl_multi_poll", c.multi_poll) &&
                     ResolveSymbol(library, "curl_multi_wakeup", c.multi_wakeup) &&
                     ResolveSymbol(library, "curl_multi_cleanup", c.multi_cleanup);
    if (!all || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &c;
  }();
  return curl;
}

CURLM* Multi(void* multi) {
  return static_cast<CURLM*>(multi);
}

// curl takes any count other than the full one as a write error and fails the transfer, so the
// body is reported as consumed. Without a callback curl would write it to stdout.
size_t DropBody(char*, size_t size, size_t count, void*) {
  return size * count;
}

CURL* NewTransfer(const Curl& curl, const std::string& url, double timeoutSeconds) {
  CURL* easy = curl.easy_init();
  if (easy == nullptr) return nullptr;
  // curl reads a time-out of 0 as no limit, so the value is kept at 1 ms or more: 2.5 s gives
  // 2500, and 0 s gives 1.
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
  // easy_setopt is variadic and does not convert its argument, so numeric options must be passed
  // as long, hence the L suffixes.
  curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl.easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
  // Keeps curl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
  return easy;
}

// Must run before the handle is cleaned up, since the status is read from it. With redirects not
// followed, a 301 is a success with code 301, while a 404 fails but still carries its code.
HttpOutcome OutcomeOf(const Curl& curl, CURL* easy, CURLcode result) {
  if (result != CURLE_OK) return {false, 0, curl.easy_strerror(result)};
  long status = 0;
  curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  const int code = static_cast<int>(status);
  if (code >= 400) return {false, code, "HTTP status " + std::to_string(code)};
  return {true, code, {}};
}

constexpr const char* kNoLibrary = "the network library cannot start";

}  // namespace

// The worker's own bookkeeping: which curl transfer serves which request.
struct CurlHttpClient::Transfers {
  const Curl& curl;
  std::map<RequestId, CURL*> byId;

  // An unknown id is ignored, because an abort can arrive after its transfer has finished. The
  // handle leaves the multi handle before it is freed, as curl requires.
  void Remove(CURLM* multi, RequestId id) {
    auto it = byId.find(id);
    if (it == byId.end()) return;
    curl.multi_remove_handle(multi, it->second);
    curl.easy_cleanup(it->second);
    byId.erase(it);
  }
  std::optional<RequestId> IdOf(CURL* easy) const {
    for (const auto& [id, handle] : byId) {
      if (handle == easy) return id;
    }
    return std::nullopt;
  }
};

CurlHttpClient::CurlHttpClient() : worker_([this] { Run(); }) {}

CurlHttpClient::~CurlHttpClient() {
  {
    // The inner scope releases the mutex before Wake, which locks it again; holding it across the
    // call would deadlock.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  worker_.join();
}

void CurlHttpClient::Wake() {
  // Held during the wakeup as well, so that the worker, which frees the multi handle under this
  // lock, cannot do so between the check and the call. A non-null multi_ also means that LoadCurl
  // succeeded.
  std::lock_guard lock(mutex_);
  if (multi_ != nullptr) {
    LoadCurl()->multi_wakeup(Multi(multi_));
  } else {
    // Still waiting for the first request, or loading the library (then it looks at the queues
    // before it first sleeps).
    firstRequest_.notify_all();
  }
}

void CurlHttpClient::Send(RequestId id, const std::string& url, double timeoutSeconds) {
  {
    std::lock_guard lock(mutex_);
    // The worker has ended by then and nothing would drain toStart_, so the failure goes directly
    // to finished_.
    if (unavailable_) {
      finished_.emplace_back(id, HttpOutcome{false, 0, kNoLibrary});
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
  {
    // The library is loaded when there is something to fetch: a run that fetches nothing never
    // loads it, and the start of one that does is not slowed by it.
    std::unique_lock lock(mutex_);
    firstRequest_.wait(lock, [this] { return stopping_ || !toStart_.empty(); });
    if (stopping_) return;
  }
  const Curl* curl = LoadCurl();
  CURLM* multi = curl != nullptr ? curl->multi_init() : nullptr;
  {
    std::lock_guard lock(mutex_);
    // The flag is set and the queue drained under one lock, so a concurrent Send either has its
    // job failed here or sees the flag and fails it itself.
    if (multi == nullptr) {
      // Every request, queued or still to come, fails at once.
      unavailable_ = true;
      for (const Job& job : std::exchange(toStart_, {})) {
        finished_.emplace_back(job.id, HttpOutcome{false, 0, kNoLibrary});
      }
      finishedChanged_.notify_all();
      return;
    }
    multi_ = multi;
  }
  Transfers transfers{*curl, {}};
  // Each round takes the queues, drives curl and sleeps. A wakeup sent while the worker is busy
  // makes its next poll return at once, so work queued in between does not wait out the sleep.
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
      CURL* easy = NewTransfer(*curl, job.url, job.timeoutSeconds);
      if (easy == nullptr || curl->multi_add_handle(multi, easy) != CURLM_OK) {
        if (easy != nullptr) curl->easy_cleanup(easy);
        done.emplace_back(job.id, HttpOutcome{false, 0, "the request cannot be made"});
        continue;
      }
      transfers.byId[job.id] = easy;
    }
    // Runs after the starts: both queues are taken under one lock, so a request sent and aborted
    // within the same round is already in byId and gets removed.
    for (RequestId id : aborts) transfers.Remove(multi, id);

    int running = 0;
    curl->multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const std::optional<RequestId> id = transfers.IdOf(message->easy_handle);
      if (!id) continue;
      // The message does not survive the removal of its handle, so the result is read before
      // Remove.
      done.emplace_back(*id, OutcomeOf(*curl, message->easy_handle, message->data.result));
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
    curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [id, easy] : transfers.byId) {
    curl->multi_remove_handle(multi, easy);
    curl->easy_cleanup(easy);
  }
  // Taken before the cleanup and kept until multi_ is null, so Wake never signals a freed handle.
  std::lock_guard lock(mutex_);
  curl->multi_cleanup(multi);
  multi_ = nullptr;
}

}  // namespace engine
