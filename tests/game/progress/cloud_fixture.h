/*
 * Gives the cloud tests a small world they move forward by hand. The constructor installs the
 * service and data folder and attaches the recording listeners; a test then queues answers on the
 * service, calls MakeManager or SignedIn, and advances the runtime. Answers have to be queued
 * before the step that asks for them, since each is taken by the next matching call. Service, data
 * folder and clock source are set globally, so the destructor puts them back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/gameservice/scripted_game_service.h"
#include "engine/headless/headless_runtime.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/temp_folder.h"
#include "progress/play_cloud_data_manager.h"

namespace lastpiece::testing {

using Status = engine::SavedGameRequestStatus;
using Timing = engine::ScriptedTiming;
using Kind = engine::ScriptedGameService::CallKind;
using Bytes = engine::SavedGameBytes;

inline Bytes BytesOf(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// Save files as the store writes them.
inline const std::string kLocalFile = R"({"locale": {"type": "int", "value": 0}})";
// Differs from kLocalFile in the value alone and has the same length, 39 bytes, so tests must
// compare the text to tell them apart. The 39 is the size shown in the messages.
inline const std::string kCloudFile = R"({"locale": {"type": "int", "value": 2}})";

// A cloud manager wired to assets of its own, on a scripted service and a private data folder,
// with 0.05 s frames. Posted messages and channel raises are recorded.
class CloudFixture : public ::testing::Test {
 protected:
  // Both names serve twice: for the file in the local data folder and for the saved game in the
  // cloud.
  static constexpr const char* kSaveName = "SaveFile.es3";
  static constexpr const char* kOldName = "SaveFile.sav";

  CloudFixture() {
    auto owned = std::make_unique<engine::ScriptedGameService>(10.0);
    // Taken before the move below, which hands ownership to GameService. The pointer is for use
    // while that service stays installed.
    service = owned.get();
    service->SetLoggingEnabled(false);
    engine::GameService::Install(std::move(owned));
    engine::DataFolder::SetOverride(data.path());
    messages.AddListener([this](std::string& m) { posted.push_back(m); });
    loadGameData.AddListener([this] {
      ++loadGameDataRaises;
      // Sampled inside the raise, because the flag has already been cleared by the time a test can
      // look at it.
      isLoggingInAtLoad = isLoggingIn.Value();
    });
    saveGameHasLoaded.AddListener([this] { ++hasLoadedRaises; });
    loadAchievementStates.AddListener([this] { ++achievementLoads; });
    saveToCloud.AddListener([this] { ++uploadRequests; });
  }
  // This body runs before the members are destroyed, so the world still exists while the service
  // is withdrawn. The clock is set back too, as a test may have frozen it.
  ~CloudFixture() override {
    engine::GameService::Install(nullptr);
    engine::DataFolder::SetOverride({});
    engine::Clock::SetSource({});
  }

  PlayCloudDataManager* MakeManager(bool enabled = true, bool kept = false) {
    // Created inactive so that the manager finds its channels and variables wired when SetActive
    // wakes it. Activating it earlier would let it start on unset fields.
    engine::GameObject* go = engine::GameObject::Create("Cloud", nullptr, false);
    auto* m = go->AddComponent<PlayCloudDataManager>();
    m->_isEnable = enabled;
    m->_dontDestroyOnLoad = kept;
    m->_loadingSave = &loadingSave;
    m->_isLoggingIn = &isLoggingIn;
    m->isSaving = &isSaving;
    m->totalPlaytime = &totalPlaytime;
    m->loadingAchievementStates = &loadingAchievementStates;
    m->_saveGameHasLoaded = &saveGameHasLoaded;
    m->_saveToCloud = &saveToCloud;
    m->_loadFromCloud = &loadFromCloud;
    m->loadGameDataEvent = &loadGameData;
    m->_displayDebugMessageEvent = &messages;
    m->_deleteSavedGamesEvent = &deleteSavedGames;
    m->loadAchievementStatesEvent = &loadAchievementStates;
    m->_saveFileName = &saveFileName;
    m->_oldSaveFileName = &oldSaveFileName;
    go->SetActive(true);
    return m;
  }

  // Signed in with both cloud copies empty, the sequence run to its end, the records cleared.
  PlayCloudDataManager* SignedIn() {
    // Just the messages and the upload counter are cleared. The service's list is kept, so after
    // this call it already holds two opens, and tests count on from there.
    PlayCloudDataManager* m = MakeManager();
    runtime.Seconds(2.5f);
    posted.clear();
    uploadRequests = 0;
    return m;
  }

  void WriteLocal(const std::string& name, const std::string& text) {
    engine::storage_testing::WriteText(data / name, text);
  }
  std::string ReadLocal(const std::string& name) {
    return engine::storage_testing::ReadText(data / name);
  }

  // Declared first and so destroyed last: the folder outlives the runtime and the objects that may
  // still use its files.
  engine::storage_testing::TempFolder data;
  engine::ScriptedGameService* service = nullptr;

  engine::BoolVariable loadingSave{"loadingSave"};
  engine::BoolVariable isLoggingIn{"isLoggingIn"};
  // Starts true so that a test can see the manager clear it at creation.
  engine::BoolVariable isSaving{"isSaving", true};
  engine::FloatVariable totalPlaytime{"totalPlaytime"};
  // Nothing here sets this flag, so the download sequence ends without waiting unless a test
  // raises it.
  engine::BoolVariable loadingAchievementStates{"loadingAchievementStates"};
  engine::GameEvent saveGameHasLoaded{"saveGameHasLoaded"};
  engine::GameEvent saveToCloud{"saveToCloud"};
  engine::GameEvent loadFromCloud{"loadFromCloud"};
  engine::GameEvent loadGameData{"loadGameDataEvent"};
  engine::StringGameEvent messages{"displayDebugMessageEvent"};
  engine::GameEvent deleteSavedGames{"deleteSavedGamesEvent"};
  engine::GameEvent loadAchievementStates{"loadAchievementStatesEvent"};
  engine::StringVariable saveFileName{"saveFileName", kSaveName};
  engine::StringVariable oldSaveFileName{"oldSaveFileName", kOldName};

  std::vector<std::string> posted;
  int loadGameDataRaises = 0;
  // Holds the value seen at the latest loadGameData raise.
  bool isLoggingInAtLoad = false;
  int hasLoadedRaises = 0;
  int achievementLoads = 0;
  int uploadRequests = 0;
  // Last, so that the world ends before the assets its objects hear.
  engine::HeadlessRuntime runtime{0.05f};
};

}  // namespace lastpiece::testing
