/*
 * Runs the update check against a scripted store and compares the posted messages, in order, with
 * the expected ones. The fixture installs a factory that hands out the store and a listener that
 * collects what the channel raises. A test prepares the store's answer first, then Start creates
 * the manager and runs the frames the check needs. The check runs once until the engine is reset,
 * so a test that wants another run resets it in between.
 */
#include "services/in_app_update_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/game_event_t.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/store/update_client.h"

namespace lastpiece {
namespace {

using engine::AppUpdateErrorCode;
using engine::UpdateAvailability;
using Messages = std::vector<std::string>;

class InAppUpdateManagerTest : public ::testing::Test {
 protected:
  InAppUpdateManagerTest() {
    // The lambda reads the store member when it is called, so a test may replace the store after
    // this point and the next manager gets the new one.
    engine::UpdateClient::SetFactory([this] { return store; });
    channel.AddListener([this](std::string& message) { posted.push_back(message); });
  }
  ~InAppUpdateManagerTest() override {
    // The factory captured this fixture and must not outlive it.
    engine::UpdateClient::SetFactory({});
    engine::Engine::Current().Reset();
  }

  InAppUpdateManager* Start() {
    // The object is created inactive so that the channel is in place before the manager wakes.
    // Activating it begins the check, and four frames let it run to its end.
    engine::GameObject* go = engine::GameObject::Create("InAppUpdateManager", nullptr, false);
    auto* manager = go->AddComponent<InAppUpdateManager>();
    manager->_displayDebugMessageEvent = &channel;
    go->SetActive(true);
    runtime.Frames(4);
    return manager;
  }

  // Must be called before Start. The store keeps the availability as a plain int, which lets the
  // table below also try 7, a value with no text of its own.
  void Answer(UpdateAvailability availability, bool immediateAllowed = false) {
    store->info.availability = static_cast<int>(availability);
    store->info.immediateAllowed = immediateAllowed;
  }

  engine::HeadlessRuntime runtime;
  std::shared_ptr<engine::ScriptedUpdateClient> store =
      std::make_shared<engine::ScriptedUpdateClient>();
  engine::StringGameEvent channel{"displayDebugMessageEvent"};
  Messages posted;
};

TEST_F(InAppUpdateManagerTest, EachAnswerOfTheStorePostsItsTexts) {
  const struct {
    const char* name;
    int availability;
    bool allowed;
    bool restarts;  // the store takes over and never hands back
    Messages texts;
  } cases[] = {
      {"no update", 1, false, false, {"Update NOT Available"}},
      {"unknown", 0, false, false, {"Update Availability Unknown"}},
      {"in progress", 3, false, false, {"Developer triggered update in progress"}},
      {"another value", 7, false, false, {}},
      {"not allowed", 2, false, false, {"Update Available", "Update type NOT allowed"}},
      {"declined",
       2,
       true,
       false,
       {"Update Available", "Update type allowed", "Starting update..", "Update failed"}},
      {"accepted", 2, true, true, {"Update Available", "Update type allowed", "Starting update.."}},
  };
  for (const auto& c : cases) {
    // A new store for each case starts the updatesStarted count at zero again.
    store = std::make_shared<engine::ScriptedUpdateClient>();
    store->info.availability = c.availability;
    store->info.immediateAllowed = c.allowed;
    store->holdUpdates = c.restarts;
    posted.clear();
    Start();
    EXPECT_EQ(posted, c.texts) << c.name;
    // A declined update counts as started too: it was allowed and requested, and only then failed.
    EXPECT_EQ(store->updatesStarted, c.allowed ? 1 : 0) << c.name;
    if (c.allowed) {
      EXPECT_EQ(store->lastOptions.type, engine::AppUpdateType::Immediate) << c.name;
      EXPECT_FALSE(store->lastOptions.allowAssetPackDeletion) << c.name;
    }
    // Without this the next case would post nothing, because the check has already run.
    engine::Engine::Current().Reset();
  }
}

TEST_F(InAppUpdateManagerTest, AFailedRequestPostsTheErrorName) {
  store->infoError = AppUpdateErrorCode::NetworkError;
  Start();
  EXPECT_EQ(posted, Messages{"App Update Error: ErrorNetworkError"});
}

TEST_F(InAppUpdateManagerTest, NoClientOrNoRequestIsReportedOrSilent) {
  // A missing client is reported by a message, whereas a client that makes no request, further
  // down, leaves the manager silent.
  engine::UpdateClient::SetFactory([] { return nullptr; });
  Start();
  EXPECT_EQ(posted, Messages{"App Update Manager is null!"});

  engine::Engine::Current().Reset();
  posted.clear();
  store->makesRequests = false;
  engine::UpdateClient::SetFactory([this] { return store; });
  Start();
  EXPECT_TRUE(posted.empty());
}

TEST_F(InAppUpdateManagerTest, TheCheckRunsOncePerProcess) {
  Answer(UpdateAvailability::UpdateNotAvailable);
  Start();
  Start();  // a second copy removes itself
  runtime.Frames(3);
  EXPECT_EQ(posted, Messages{"Update NOT Available"});
}

TEST_F(InAppUpdateManagerTest, TheFlexibleSequenceUsesWhatTheCheckFound) {
  Answer(UpdateAvailability::UpdateNotAvailable);
  InAppUpdateManager* manager = Start();
  posted.clear();
  manager->StartUpdate();  // nothing was found to update to
  runtime.Frames(3);
  EXPECT_TRUE(posted.empty());
  // The reset ends the first manager, so the pointer is assigned anew below before it is used.
  engine::Engine::Current().Reset();

  // Immediate updates are not allowed here, so the check itself starts nothing. The flexible
  // sequence still runs when asked, and posts "Update failed" even though the store's completion
  // was called once.
  Answer(UpdateAvailability::UpdateAvailable, false);
  manager = Start();
  posted.clear();
  manager->StartUpdate();
  runtime.Frames(4);
  EXPECT_EQ(posted, (Messages{"Starting update..", "Update is completing", "Update failed"}));
  EXPECT_EQ(store->completions, 1);
}

}  // namespace
}  // namespace lastpiece
