/*
 * Drives the HTTP client through a headless runtime whose frames deliver the answers. The fixture
 * installs a curl client for each test and removes it afterwards; requests go to a local server
 * with a chosen behaviour or to an address that refuses. Outcomes are collected by the callback
 * given to Get, and the tests check their number, contents and the in-flight count. The last two
 * tests use no fixture: one runs on the client that is already in place, the other swaps the
 * source behind the reachability check.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/headless/headless_runtime.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/network_reachability.h"
#include "net_testing/local_http_server.h"

namespace engine {
namespace {

using lastpiece::net_testing::LocalHttpServer;

constexpr double kTimeout = 10;

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // The members are built before this body, so the runtime exists when the client is installed.
  // Install takes the ownership; the raw pointer stays for WaitForOutcome.
  CurlHttpClientTest() {
    auto owned = std::make_unique<CurlHttpClient>();
    client = owned.get();
    HttpClient::Install(std::move(owned));
  }
  // Runs before the members go, so the client is uninstalled while the runtime still lives.
  ~CurlHttpClientTest() override { HttpClient::Install(nullptr); }

  // Frames until the answer has come; between frames the test waits for the worker, as real
  // time would pass between real frames. Gives up after `seconds` of game time.
  std::vector<HttpOutcome> GetAndWait(const std::string& url, float seconds) {
    std::vector<HttpOutcome> outcomes;
    HttpClient::Current().Get(url, kTimeout,
                              [&outcomes](const HttpOutcome& o) { outcomes.push_back(o); });
    // The budget counts game time, not real waiting: at 1/60 s a frame, 5 s would be about 300
    // frames.
    const int frames = static_cast<int>(seconds / runtime.frameSeconds());
    for (int i = 0; i < frames && outcomes.empty(); ++i) {
      client->WaitForOutcome(0.05);
      runtime.Frame();
    }
    return outcomes;
  }

  HeadlessRuntime runtime;
  CurlHttpClient* client = nullptr;
};

TEST_F(CurlHttpClientTest, EachServerBehaviourEndsInOneOutcome) {
  const struct {
    const char* name;
    std::optional<LocalHttpServer::Mode> mode;  // nothing: no server, the connection is refused
    bool ok;
    // A 404 keeps its status although it counts as a failure; garbage and a refused connection
    // report 0.
    int status;
  } cases[] = {
      {"answering", LocalHttpServer::Mode::Answer, true, 200},
      {"not found", LocalHttpServer::Mode::NotFound, false, 404},
      {"garbage", LocalHttpServer::Mode::Garbage, false, 0},
      {"refusing", std::nullopt, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<LocalHttpServer> server;
    if (c.mode) server = std::make_unique<LocalHttpServer>(*c.mode);
    const std::vector<HttpOutcome> outcomes =
        GetAndWait(server ? server->Url() : LocalHttpServer::RefusingUrl(), 5);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].ok, c.ok);
    EXPECT_EQ(outcomes[0].status, c.status);
    EXPECT_EQ(outcomes[0].error.empty(), c.ok) << outcomes[0].error;
    // Exactly once: nothing more comes later.
    runtime.Frames(5);
    EXPECT_EQ(HttpClient::Current().InFlight(), 0u);
  }
}

TEST_F(CurlHttpClientTest, AStalledServerEndsWithTheTimeOutOnTheGameClock) {
  LocalHttpServer server(LocalHttpServer::Mode::Stall);
  std::vector<HttpOutcome> outcomes;
  HttpClient::Current().Get(server.Url(), kTimeout,
                            [&outcomes](const HttpOutcome& o) { outcomes.push_back(o); });
  // 9.9 s stays just under the limit of 10, and the next 0.2 s crosses it. Nothing here waits for
  // the worker, so the frames alone bring the time-out.
  runtime.Seconds(9.9f);
  EXPECT_TRUE(outcomes.empty());
  runtime.Seconds(0.2f);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].ok);
  EXPECT_EQ(outcomes[0].error, "no answer within 10 s");
  EXPECT_EQ(HttpClient::Current().InFlight(), 0u);
  runtime.Seconds(1);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(CurlHttpClientTest, OnlyHttpAddressesAreFetched) {
  // The refusal arrives through the callback as a failed outcome, like other failures.
  const std::vector<HttpOutcome> outcomes = GetAndWait("file:///etc/passwd", 5);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_FALSE(outcomes[0].ok);
}

TEST(HttpClientTest, AnswersComeInALaterFrameAndAResetDropsThem) {
  HeadlessRuntime runtime;
  int answers = 0;
  runtime.Frame();
  HttpClient::Current().Get("http://example.invalid/", kTimeout, [&answers](const HttpOutcome& o) {
    EXPECT_EQ(o.error, "offline");
    ++answers;
  });
  EXPECT_EQ(answers, 0);
  runtime.Frame();
  EXPECT_EQ(answers, 1);

  HttpClient::Current().Get("http://example.invalid/", kTimeout,
                            [&answers](const HttpOutcome&) { ++answers; });
  // The reset falls between the request and the frame that would answer it, so the count stays at
  // 1.
  runtime.engine().Reset();
  runtime.Frames(2);
  EXPECT_EQ(answers, 1);
}

TEST(NetworkReachabilityTest, ASourceReplacesTheInterfaceCheck) {
  NetworkReachability::SetSource([] { return false; });
  EXPECT_FALSE(NetworkReachability::IsReachable());
  NetworkReachability::SetSource([] { return true; });
  EXPECT_TRUE(NetworkReachability::IsReachable());
  // An empty source brings the interface check back; otherwise the last lambda would stay in force
  // for later tests.
  NetworkReachability::SetSource({});
  EXPECT_EQ(NetworkReachability::IsReachable(), NetworkReachability::AnyInterfaceUp());
}

}  // namespace
}  // namespace engine
