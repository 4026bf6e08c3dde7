/*
 * Tests when the rating window opens and what each of its answers sets off, in a headless runtime
 * with a temporary data folder and scripted network and store clients. For the opening rule the
 * stored launch count comes first, then the connectivity checker, then the window, because
 * building the window counts the launch. For the answers the test opens the window itself, clicks
 * a button and reads the reviewed flag, the popup and counters fed by shared events and the store
 * client.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/preferences_store.h"
#include "engine/storage/temp_folder.h"
#include "engine/store/review_client.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/shared_keys.h"
#include "game/services/scripted_http_client.h"
#include "screens/rate_window.h"
#include "services/in_app_review_manager.h"
#include "services/internet_connection_checker.h"
#include "shell/rate_star.h"
#include "shell/rate_window_controller.h"

namespace lastpiece {
namespace {

using testing::ScriptedHttpClient;

// The constructor puts the fixture's own data folder, HTTP client, reachability source and review
// factory into engine-wide slots, and the destructor empties them while the members still exist.
class RatingTest : public ::testing::Test {
 protected:
  RatingTest() {
    engine::DataFolder::SetOverride(folder.path());
    auto owned = std::make_unique<ScriptedHttpClient>();
    // Ownership moves to the engine in the next statement, so this raw pointer is kept only for
    // switching the client online and offline. It must be fetched again whenever another client is
    // installed.
    http = owned.get();
    engine::HttpClient::Install(std::move(owned));
    engine::NetworkReachability::SetSource([] { return true; });
    // The factory reads the member at each call, so a test can replace review and the next client
    // handed out is the new one. Because it captures this, it must not outlive the fixture.
    engine::ReviewClient::SetFactory([this] { return review; });
    Shared(keys::saveGameSettingsEvent).AddListener([this] { ++settingsSaves; });
    Shared(keys::requestInAppReviewEvent).AddListener([this] { ++reviewRequests; });
  }
  ~RatingTest() override {
    engine::ReviewClient::SetFactory({});
    engine::NetworkReachability::SetSource({});
    engine::HttpClient::Install(nullptr);
    engine::DataFolder::SetOverride({});
  }

  void StoreLaunches(int count) {
    auto store = engine::PreferencesStore::Shared(folder.path());
    store->SetInt(InAppReviewManager::kTimesLaunchedKey, count);
    store->Save();
  }
  int StoredLaunches() const {
    // A new store on the same folder is used instead of the shared one, so the count is seen only
    // if it was really saved.
    return engine::PreferencesStore(folder.path()).GetInt(InAppReviewManager::kTimesLaunchedKey);
  }

  // The connectivity checker, after its first probe has been answered.
  void StartChecker(bool online) {
    http->online = online;
    engine::GameObject::Create("Checker")->AddComponent<InternetConnectionChecker>();
    runtime.Frames(2);
  }

  void BuildWindow() {
    engine::GameObject* windows = engine::GameObject::Create("Windows");
    windows->AddComponent<engine::Canvas>();
    built = BuildRateWindow(windows, nullptr);
    runtime.Frame();
  }

  bool WindowOpen() const { return built.window->activeSelf(); }

  void Click(engine::Button* button) {
    // A fatal assertion in a helper ends only the helper, so after a null button the test itself
    // still goes on to its own expectations.
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    runtime.Seconds(0.5f);  // the closing fade
  }

  engine::storage_testing::TempFolder folder;
  engine::HeadlessRuntime runtime;
  ScriptedHttpClient* http = nullptr;
  std::shared_ptr<engine::ScriptedReviewClient> review =
      std::make_shared<engine::ScriptedReviewClient>();
  RateWindow built;
  int settingsSaves = 0;
  int reviewRequests = 0;
};

TEST_F(RatingTest, TheWindowOpensOnEveryFifthLaunchAboveTenWhileOnlineAndUnanswered) {
  // Launch 15 is a multiple of five above ten and opens the window. 16 is no multiple, 10 and 5
  // are not above ten, 20 no longer opens once reviewed, and 15 does not open offline.
  const struct {
    int launch;
    bool online;
    bool reviewed;
    bool opens;
  } cases[] = {
      {15, true, false, true}, {16, true, false, false}, {10, true, false, false},
      {20, true, false, true}, {20, true, true, false},  {15, false, false, false},
      {5, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "launch " << c.launch << (c.online ? " online" : "")
                                      << (c.reviewed ? " reviewed" : ""));
    // Each case starts on a reset engine with a client of its own, and http has to follow it,
    // since the old pointer belonged to the client being replaced.
    runtime.engine().Reset();
    engine::HttpClient::Install(std::make_unique<ScriptedHttpClient>());
    http = static_cast<ScriptedHttpClient*>(&engine::HttpClient::Current());
    // One less than the wanted launch is stored because building the window counts the current
    // one: 14 becomes 15.
    StoreLaunches(c.launch - 1);
    // Written in every case, false included, so the answer of the reviewed case cannot reach the
    // one after it.
    Shared(keys::hasItBeenReviewed).SetValue(c.reviewed);
    StartChecker(c.online);
    BuildWindow();
    EXPECT_EQ(built.reviewManager->launchCount(), c.launch);
    EXPECT_EQ(StoredLaunches(), c.launch);
    EXPECT_EQ(WindowOpen(), c.opens);
  }
}

TEST_F(RatingTest, OfflineAtStartTheWindowWaitsForTheConnection) {
  // 19 stored makes this launch 20, which would open the window at once if there were a
  // connection.
  StoreLaunches(19);
  StartChecker(false);
  BuildWindow();
  EXPECT_FALSE(WindowOpen());
  http->online = true;
  runtime.Seconds(31);  // the next probe succeeds: offline to online
  EXPECT_TRUE(InternetConnectionChecker::hasInternetConnection());
  EXPECT_TRUE(WindowOpen());
}

TEST_F(RatingTest, StarsLightUpToTheOneClickedAndEachOpeningStartsAtOne) {
  BuildWindow();
  // No checker runs in this test, so the window is opened by hand.
  built.window->SetActive(true);
  runtime.Frame();
  const auto& stars = built.controller->rateStars();
  ASSERT_EQ(stars.size(), 5u);
  const auto lit = [&stars] {
    std::vector<bool> on;
    for (const auto& star : stars) on.push_back(star->enableStar());
    return on;
  };
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false, false, false}));
  // Index 2 is the third star: the rate becomes 3 and the stars at 0, 1 and 2 are lit.
  stars[2]->button()->onClick.Invoke();
  EXPECT_EQ(built.controller->currentRate(), 3);
  EXPECT_EQ(lit(), (std::vector<bool>{true, true, true, false, false}));
  Click(built.controller->_lateButton.get());
  EXPECT_FALSE(WindowOpen());
  // The rate of 3 was never sent, and opening the window again must bring it back to 1 instead of
  // keeping it.
  built.window->SetActive(true);
  runtime.Frame();
  EXPECT_EQ(lit(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(RatingTest, EachAnswerOfTheWindow) {
  enum class Answer { Send, Late, Never };
  const struct {
    const char* name;
    Answer answer;
    int rate;
    bool reviewed;
    bool popup;
    int storeReviews;
  } cases[] = {
      {"send 3", Answer::Send, 3, true, true, 0},  {"send 4", Answer::Send, 4, true, false, 1},
      {"send 5", Answer::Send, 5, true, false, 1}, {"never", Answer::Never, 5, true, false, 0},
      {"later", Answer::Late, 5, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    runtime.engine().Reset();
    // A new client starts its request and launch counts at zero, and the factory hands it out
    // because it reads this member at each call.
    review = std::make_shared<engine::ScriptedReviewClient>();
    settingsSaves = reviewRequests = 0;
    // The reset drops the listeners added in the constructor, so both are added again. If the old
    // ones were still there, one event would count twice and the expected 1 would fail.
    Shared(keys::saveGameSettingsEvent).AddListener([this] { ++settingsSaves; });
    Shared(keys::requestInAppReviewEvent).AddListener([this] { ++reviewRequests; });
    BuildWindow();
    built.window->SetActive(true);
    runtime.Frame();
    built.controller->SetRate(c.rate);
    RateWindowController& rate = *built.controller;
    Click(c.answer == Answer::Send    ? rate._sendButton.get()
          : c.answer == Answer::Never ? rate._neverButton.get()
                                      : rate._lateButton.get());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Shared(keys::hasItBeenReviewed).Value(), c.reviewed);
    // The settings are saved exactly when the reviewed flag changes, so one expectation covers
    // Send and Never with 1 and Later with 0.
    EXPECT_EQ(settingsSaves, c.reviewed ? 1 : 0);
    EXPECT_EQ(built.thanksPopup->activeSelf(), c.popup);
    EXPECT_EQ(reviewRequests, c.storeReviews);
    // A store review takes two steps, a request and then a launch, and both must happen once or
    // not at all.
    EXPECT_EQ(review->requests, c.storeReviews);
    EXPECT_EQ(review->launches, c.storeReviews);
  }
}

TEST_F(RatingTest, AStoreThatCannotReviewIsLeftAtThat) {
  // The refused request ends the review before its launch step, yet the player's answer still
  // counts, so the window will not ask again.
  review->answer = engine::ReviewErrorCode::NotAvailable;
  BuildWindow();
  built.window->SetActive(true);
  runtime.Frame();
  built.controller->SetRate(5);
  Click(built.controller->_sendButton.get());
  EXPECT_EQ(review->requests, 1);
  EXPECT_EQ(review->launches, 0);
  EXPECT_TRUE(Shared(keys::hasItBeenReviewed).Value());
}

}  // namespace
}  // namespace lastpiece
