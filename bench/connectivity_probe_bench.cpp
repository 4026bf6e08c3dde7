// Frame time of a typical screen (idle components and running tweens, as in core_frame_bench)
// with the connectivity checker idle, and with its probe in flight against a local server that
// never answers. The probe must cost the frame nothing measurable: the ratio of the two stays
// at or below 1.1.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/network_reachability.h"
#include "engine/tween/transform_tweens.h"
#include "services/internet_connection_checker.h"

namespace {

// Listens on 127.0.0.1 and never accepts: connections complete in the backlog and the request
// is never read, so a probe stays in flight.
class StalledServer {
 public:
  StalledServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 8);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  }
  ~StalledServer() { close(fd_); }
  const std::string& url() const { return url_; }

 private:
  int fd_ = -1;
  std::string url_;
};

class Idle : public engine::Behaviour {
 protected:
  void Update() override {}
};

void BuildTypicalScreen() {
  constexpr int kComponents = 500;
  constexpr int kTweens = 200;
  constexpr float kLongerThanTheRun = 1.0e6f;
  engine::GameObject* parent = engine::GameObject::Create("root");
  for (int i = 0; i < kComponents; ++i) {
    engine::GameObject* object = engine::GameObject::Create("idle", parent);
    object->AddComponent<Idle>();
    if (i < kTweens) {
      engine::TweenPosition(object->transform(), {100.0f, 50.0f, 0.0f}, kLongerThanTheRun);
    }
  }
}

// Arg 0: the checker has no probe running; arg 1: its probe waits on the stalled server.
void BM_FrameWithConnectivityProbe(benchmark::State& state) {
  const bool inFlight = state.range(0) == 1;
  StalledServer server;
  engine::HeadlessRuntime runtime;
  engine::HttpClient::Install(std::make_unique<engine::CurlHttpClient>());
  engine::NetworkReachability::SetSource([] { return true; });
  BuildTypicalScreen();
  auto* go = engine::GameObject::Create("Checker", nullptr, false);
  auto* checker = go->AddComponent<lastpiece::InternetConnectionChecker>();
  checker->_probeAddress = server.url();
  checker->_probeTimeoutInSeconds = 1.0e6f;
  checker->_checkInternetConnectionOnStart = inFlight;
  checker->_checkPeriodically = false;
  go->SetActive(true);
  runtime.Frames(2);  // starts, and the probe on its way
  for (auto _ : state) runtime.Frame();
  state.counters["probeInFlight"] = checker->isCheckingTheInternetConnectionNow() ? 1 : 0;
  engine::NetworkReachability::SetSource({});
  engine::HttpClient::Install(nullptr);
}
BENCHMARK(BM_FrameWithConnectivityProbe)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
