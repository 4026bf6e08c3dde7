#include "shell/menu_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"
#include "engine/platform/url_opener.h"
#include "game/services/scripted_http_client.h"
#include "services/internet_connection_checker.h"

namespace lastpiece {
namespace {

using engine::GameObject;

class MenuControllerTest : public ::testing::Test {
 protected:
  MenuControllerTest() {
    auto owned = std::make_unique<testing::ScriptedHttpClient>();
    // Install takes ownership, so the raw pointer is kept first. Tests use it to switch `online`
    // while the client is installed.
    http = owned.get();
    engine::HttpClient::Install(std::move(owned));
    engine::NetworkReachability::SetSource([] { return true; });
    engine::SetUrlLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    oldSink = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  // The world goes before the variables its components listen to.
  void TearDown() override { runtime.engine().Reset(); }
  ~MenuControllerTest() override {
    // The sink and the launcher hold `this` and write to `logged` and `launched`, so they are
    // replaced before those members are destroyed.
    engine::Log::SetSink(oldSink);
    engine::SetUrlLauncher({});
    engine::NetworkReachability::SetSource({});
    engine::HttpClient::Install(nullptr);
  }

  // The connectivity checker after its first probe, then the menu.
  void Start(bool online, bool reviewed) {
    http->online = online;
    engine::GameObject::Create("Checker")->AddComponent<InternetConnectionChecker>();
    runtime.Frames(2);
    hasItBeenReviewed.SetValue(reviewed);
    // The menu is created inactive so that its fields can be filled before its enable code runs.
    // SetActive at the end of Start then enables it with everything wired.
    GameObject* owner = GameObject::Create("Menu", nullptr, false);
    menu = owner->AddComponent<MenuController>();
    rateButton = GameObject::Create("RateButton", owner);
    menu->_rateAndReviewButtonGO = rateButton;
    menu->_hasItBeenReviewed = &hasItBeenReviewed;
    menu->_privacyPolicyURL = &privacy;
    menu->_termsOfServiceURL = &terms;
    for (GameObject*& w : windows) w = GameObject::Create("Window", nullptr, false);
    menu->_tutorialWindowGO = windows[0];
    menu->_statisticsWindowGO = windows[1];
    menu->_selectLanguageWindowGO = windows[2];
    menu->_deleteSavedGamesWindowGO = windows[3];
    owner->SetActive(true);
  }

  engine::HeadlessRuntime runtime;
  testing::ScriptedHttpClient* http = nullptr;
  engine::BoolVariable hasItBeenReviewed{"hasItBeenReviewed"};
  engine::StringVariable privacy{"privacyPolicyURL"};
  engine::StringVariable terms{"termsOfServiceURL"};
  MenuController* menu = nullptr;
  GameObject* rateButton = nullptr;
  GameObject* windows[4] = {};
  std::vector<std::vector<std::string>> launched;
  std::vector<std::string> logged;
  engine::Log::Sink oldSink;
};

TEST_F(MenuControllerTest, TheRateButtonShowsWhenUnansweredAndOnlineAtEnable) {
  const struct {
    bool online, reviewed, shown;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.online ? "online" : "offline") << (c.reviewed ? ", reviewed" : ""));
    // Without the reset, the checker and the menu of the previous case would still be in the world
    // when Start adds new ones.
    runtime.engine().Reset();
    Start(c.online, c.reviewed);
    EXPECT_EQ(rateButton->activeSelf(), c.shown);
  }
}

TEST_F(MenuControllerTest, OnlyAnAnswerChangesTheRateButtonAfterEnable) {
  Start(false, false);
  http->online = true;
  runtime.Seconds(31);  // the next probe finds the connection
  ASSERT_TRUE(InternetConnectionChecker::hasInternetConnection());
  // The button was hidden at enable because the game was offline. The connection found since then
  // does not bring it back; a change of the answer does, a few lines below.
  EXPECT_FALSE(rateButton->activeSelf());
  hasItBeenReviewed.SetValue(true);
  EXPECT_FALSE(rateButton->activeSelf());
  hasItBeenReviewed.SetValue(false);
  EXPECT_TRUE(rateButton->activeSelf());
  hasItBeenReviewed.SetValue(true);
  EXPECT_FALSE(rateButton->activeSelf());

  // A disabled menu follows nothing.
  menu->set_enabled(false);
  // The same value showed the button while the menu was enabled, so a listener that stayed
  // connected would show up here.
  hasItBeenReviewed.SetValue(false);
  EXPECT_FALSE(rateButton->activeSelf());
}

TEST_F(MenuControllerTest, EachMenuButtonOpensItsWindow) {
  Start(true, false);
  menu->OpenTutorialWindow();
  menu->OpenStatisticsWindow();
  menu->OpenSelectLanguageWindow();
  EXPECT_TRUE(windows[0]->activeSelf());
  EXPECT_TRUE(windows[1]->activeSelf());
  EXPECT_TRUE(windows[2]->activeSelf());
  EXPECT_FALSE(windows[3]->activeSelf());
  menu->OpenDeleteSavedGamesWindow();
  EXPECT_TRUE(windows[3]->activeSelf());
}

TEST_F(MenuControllerTest, TheLinksOpenPlainWebAddressesOnlyAndLogTheRest) {
  Start(true, false);
  privacy.SetValue("https://example.org/privacy");
  terms.SetValue("https://example.org/terms?lang=pt");
  menu->OpenPrivacyPolicyPage();
  menu->OpenTermsOfServicePage();
  // A launch is an argument list with the program first and the whole address as a single
  // argument, and the query part arrives unchanged.
  EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{
                          {"xdg-open", "https://example.org/privacy"},
                          {"xdg-open", "https://example.org/terms?lang=pt"}}));
  // The last entry starts like the accepted addresses but has spaces and a second word after it,
  // so a matching scheme is not enough. Both lists are cleared per entry, so each refusal has to
  // produce its own log line.
  for (const char* refused :
       {"", "file:///etc/passwd", "javascript:alert(1)", "https://example.org/ ; reboot"}) {
    launched.clear();
    logged.clear();
    privacy.SetValue(refused);
    menu->OpenPrivacyPolicyPage();
    EXPECT_TRUE(launched.empty()) << refused;
    EXPECT_FALSE(logged.empty()) << refused;
  }
}

}  // namespace
}  // namespace lastpiece
