/*
 * A fake of the engine's HTTP client that only remembers request ids and finishes all of them
 * together when the engine collects results, with status 200 or a refusal.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace lastpiece::testing {

// Answers every GET in the next frame the way the test says.
class ScriptedHttpClient : public engine::HttpClient {
 public:
  // Read when results are collected, not when a request is sent, so a change also decides the
  // requests still waiting.
  bool online = true;

 protected:
  void Send(RequestId id, const std::string&, double) override { sent_.push_back(id); }
  void Abort(RequestId id) override { std::erase(sent_, id); }
  std::vector<std::pair<RequestId, engine::HttpOutcome>> TakeFinished() override {
    std::vector<std::pair<RequestId, engine::HttpOutcome>> done;
    for (RequestId id : sent_) {
      done.emplace_back(id, online ? engine::HttpOutcome{true, 200, {}}
                                   : engine::HttpOutcome{false, 0, "refused"});
    }
    // Forgetting the ids makes each request finish once only.
    sent_.clear();
    return done;
  }

 private:
  std::vector<RequestId> sent_;
};

}  // namespace lastpiece::testing
