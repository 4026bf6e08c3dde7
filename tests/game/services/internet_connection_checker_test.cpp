#include "services/internet_connection_checker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/headless/headless_runtime.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/network_reachability.h"
#include "net_testing/local_http_server.h"

namespace lastpiece {
namespace {

using net_testing::LocalHttpServer;

// The checker probing a server on 127.0.0.1 through libcurl, counting the transition events.
class InternetConnectionCheckerTest : public ::testing::Test {
 protected:
  InternetConnectionCheckerTest() {
    auto owned = std::make_unique<engine::CurlHttpClient>();
    http = owned.get();
    engine::HttpClient::Install(std::move(owned));
    engine::NetworkReachability::SetSource([this] { return reachable; });
    InternetConnectionChecker::onInternetConnected().AddListener([this] { ++connected; });
    InternetConnectionChecker::onInternetDisconnected().AddListener([this] { ++disconnected; });
  }
  ~InternetConnectionCheckerTest() override {
    engine::NetworkReachability::SetSource({});
    engine::HttpClient::Install(nullptr);
  }

  void StartChecker() {
    auto* go = engine::GameObject::Create("Checker", nullptr, false);
    checker = go->AddComponent<InternetConnectionChecker>();
    checker->_probeAddress = server.Url();
    go->SetActive(true);
  }

  // Game time passes; while a probe waits for a server that answers, the test waits for the
  // worker between frames as real time would pass between real frames. Game time runs far ahead
  // of real time otherwise, so a stalled request may reach the server only after its time-out.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / runtime.frameSeconds());
    for (int i = 0; i < frames; ++i) {
      if (checker && checker->isCheckingTheInternetConnectionNow() && answers) {
        http->WaitForOutcome(0.05);
      }
      runtime.Frame();
    }
  }

  static bool Online() { return InternetConnectionChecker::hasInternetConnection(); }

  LocalHttpServer server;
  engine::HeadlessRuntime runtime;
  engine::CurlHttpClient* http = nullptr;
  InternetConnectionChecker* checker = nullptr;
  bool reachable = true;
  bool answers = true;  // false while the server stalls
  int connected = 0;
  int disconnected = 0;
};

TEST_F(InternetConnectionCheckerTest, ProbesFollowTheServerFromOnlineToOfflineAndBack) {
  StartChecker();
  EXPECT_FALSE(Online());  // offline until the first probe has succeeded
  Run(1);
  EXPECT_TRUE(Online());
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(server.requests(), 1);

  Run(30);  // the next probe, 30 s after the first ended: still online, no second event
  EXPECT_EQ(server.requests(), 2);
  EXPECT_EQ(connected, 1);

  server.SetMode(LocalHttpServer::Mode::Stall);
  answers = false;
  Run(30);
  EXPECT_TRUE(checker->isCheckingTheInternetConnectionNow());
  EXPECT_TRUE(Online());
  Run(10);  // the stalled probe ends with its time-out
  EXPECT_FALSE(checker->isCheckingTheInternetConnectionNow());
  EXPECT_FALSE(Online());
  EXPECT_EQ(disconnected, 1);

  server.SetMode(LocalHttpServer::Mode::Garbage);
  answers = true;
  Run(31);
  EXPECT_FALSE(checker->isCheckingTheInternetConnectionNow());
  EXPECT_FALSE(Online());
  EXPECT_EQ(disconnected, 1);  // offline to offline raises nothing

  checker->_probeAddress = LocalHttpServer::RefusingUrl();
  Run(31);
  EXPECT_FALSE(Online());

  checker->_probeAddress = server.Url();
  server.SetMode(LocalHttpServer::Mode::Answer);
  Run(31);
  EXPECT_TRUE(Online());
  EXPECT_EQ(connected, 2);
  EXPECT_EQ(disconnected, 1);
}

TEST_F(InternetConnectionCheckerTest, AnUnreachableNetworkIsOfflineAtOnceWithoutARequest) {
  reachable = false;
  StartChecker();
  runtime.Frame();
  EXPECT_FALSE(checker->isCheckingTheInternetConnectionNow());
  EXPECT_FALSE(Online());
  EXPECT_EQ(engine::HttpClient::Current().InFlight(), 0u);
  EXPECT_NEAR(checker->nextCheckTime(), engine::Time::unscaledTime() + 30, 0.001);

  reachable = true;
  Run(29.5f);
  EXPECT_EQ(server.requests(), 0);
  Run(1);
  EXPECT_TRUE(Online());
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(connected, 1);
}

TEST_F(InternetConnectionCheckerTest, WithoutPeriodicChecksOnlyTheFirstProbeRuns) {
  auto* go = engine::GameObject::Create("Checker", nullptr, false);
  checker = go->AddComponent<InternetConnectionChecker>();
  checker->_probeAddress = server.Url();
  checker->_checkPeriodically = false;
  go->SetActive(true);
  Run(65);
  EXPECT_EQ(server.requests(), 1);
  EXPECT_TRUE(Online());
}

}  // namespace
}  // namespace lastpiece
