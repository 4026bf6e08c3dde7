/*
 * Gives achievement tests a real manager wired to definitions, channels and storage that the test
 * owns and can inspect. A test first calls Define for its achievements and then MakeManager, which
 * hands the definitions made so far to the manager before waking it. States travel through
 * `store`, seeded with Store and read back with Stored, while service calls go to the scripted
 * service and are counted with CallsOf. Localization and the game service are process-wide, so the
 * constructor installs them and the destructor takes them down after resetting the engine.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/gameservice/scripted_game_service.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "foundation/shared_keys.h"
#include "progress/achievement_content.h"
#include "progress/achievement_manager.h"
#include "progress/achievement_so.h"

namespace lastpiece::testing {

using ServiceCall = engine::ScriptedGameService::CallKind;

// One achievement of the tests' own, with its goal and counter.
struct TestAchievement {
  // Refers to the two variables below by raw pointer, so the three must live equally long. Each
  // sits on the heap and keeps its address when the vector of these structs grows.
  std::unique_ptr<AchievementSO> so;
  std::unique_ptr<engine::IntVariable> goal;
  std::unique_ptr<engine::IntVariable> counter;
};

// An achievements manager on the headless runtime (0.05 s frames) with a store in a folder of
// the test's own, a scripted game service (signed out until SignIn), the real string tables and
// channels and variables of its own. Posted messages and the list refreshes are recorded.
class AchievementTest : public ::testing::Test {
 protected:
  AchievementTest() {
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    auto owned = std::make_unique<engine::ScriptedGameService>(10.0);
    // Taken before the move, because Install receives the ownership; the pointer serves until the
    // destructor installs null.
    service = owned.get();
    service->SetLoggingEnabled(false);
    engine::GameService::Install(std::move(owned));
    // The manager looks for its backup under this name, so a backup that a test creates under the
    // store's default name is the one it restores.
    backupName.SetValue(store->DefaultFileName());
    debug.AddListener([this](std::string& line) { messages.push_back(line); });
    refreshList.AddListener([this] { ++refreshes; });
  }
  ~AchievementTest() override {
    // A destructor's body runs before the members go, so the engine is reset while the channels,
    // variables and definitions the manager points to still exist.
    engine::Engine::Current().Reset();
    engine::GameService::Install(nullptr);
    engine::LocalizationSettings::Reset();
  }

  // A definition with the texts of one shipped achievement ("firstSteps" unless given).
  AchievementSO* Define(const std::string& key, const std::string& serviceId, int goal, int counter,
                        bool progression = true, const std::string& texts = "firstSteps") {
    // This reference is good only until the next Define, which may move the structs; the returned
    // definition pointer stays valid.
    TestAchievement& a = achievements.emplace_back();
    a.so = std::make_unique<AchievementSO>(key);
    a.goal = std::make_unique<engine::IntVariable>(key + "Goal", goal);
    a.counter = std::make_unique<engine::IntVariable>(key + "Counter", counter);
    a.so->Key = key;
    a.so->ServiceId = serviceId;
    // The text key is independent of the achievement key: "firstSteps" gives "firstStepsTitle"
    // here, so a definition keyed "a" still has a real title.
    a.so->localizedTitle = engine::LocalizedString(kAchievementsTable, texts + "Title");
    a.so->localizedDescription = engine::LocalizedString(kAchievementsTable, texts + "Description");
    a.so->Progression = progression;
    a.so->ProgressGoal = a.goal.get();
    a.so->Progress = a.counter.get();
    return a.so.get();
  }
  // Returns the counter of the first definition with the key and throws for an unknown one, so a
  // mistyped key ends the test instead of changing nothing.
  engine::IntVariable& CounterOf(const std::string& key) {
    for (TestAchievement& a : achievements) {
      if (a.so->Key == key) return *a.counter;
    }
    throw std::runtime_error("no achievement " + key);
  }

  // The manager as the manager screen wires it, with the definitions made so far; with
  // `screenChannels` the channels it shares with the list page and the rows are the game's own.
  AchievementManager* MakeManager(bool autoSave = true, bool screenChannels = false) {
    // Created inactive, so that the list, channels and store are in place before SetActive(true)
    // wakes the component.
    engine::GameObject* go = engine::GameObject::Create("AchievementManager", nullptr, false);
    auto* m = go->AddComponent<AchievementManager>();
    m->AutoSave = autoSave;
    // Only definitions that exist now are listed; a later Define does not reach this manager.
    for (TestAchievement& a : achievements) m->AchievementList.push_back(a.so.get());
    m->_updateAchievementsProgress = &updateProgress;
    m->_saveAchievementStates = &saveStates;
    m->loadAchievementStatesEvent = &loadStates;
    m->_displayDebugMessageEvent = &debug;
    m->_updateAchievenmentListInGameEvent = &refreshList;
    m->_updateUIEvent = &updateUI;
    m->loadingAchievementStates = &loading;
    m->backupSaveFileName = &backupName;
    m->saveStore = store;
    // Replaces four channels only. Loading, its flag and the debug messages stay with the fixture,
    // while raising `updateProgress` or `saveStates` no longer reaches this manager.
    if (screenChannels) {
      m->_updateAchievementsProgress = &Shared(keys::updateAchievementsProgress);
      m->_saveAchievementStates = &Shared(keys::saveAchievementStates);
      m->_updateAchievenmentListInGameEvent = &Shared(keys::updateAchievenmentListInGameEvent);
      m->_updateUIEvent = &Shared(keys::updateUIEvent);
    }
    go->SetActive(true);
    return m;
  }

  void SignIn() {
    service->Authenticate([](bool) {});
    runtime.Frame();
    // An ASSERT in a helper leaves only the helper; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(service->IsAuthenticated());
  }
  std::size_t CallsOf(ServiceCall kind) const { return service->CallsOf(kind).size(); }

  void Store(const std::string& key, const AchievementState& state) { store->Save(key, state); }
  AchievementState Stored(const std::string& key) {
    // The fallback has its own key and a progress of -1, so a missing entry cannot pass for a
    // fresh state with progress 0.
    return store->Load<AchievementState>(key, AchievementState("absent", -1));
  }
  bool Posted(const std::string& message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }

  engine::HeadlessRuntime runtime{0.05f};
  engine::storage_testing::TempFolder folder;
  // Built from `folder`, which therefore has to be declared above it.
  std::shared_ptr<engine::SaveStore> store = std::make_shared<engine::SaveStore>(folder.path());
  engine::ScriptedGameService* service = nullptr;
  std::vector<TestAchievement> achievements;

  engine::GameEvent updateProgress{"updateAchievementsProgress"};
  engine::GameEvent saveStates{"saveAchievementStates"};
  engine::GameEvent loadStates{"loadAchievementStatesEvent"};
  engine::StringGameEvent debug{"displayDebugMessageEvent"};
  engine::GameEvent refreshList{"updateAchievenmentListInGameEvent"};
  engine::GameEvent updateUI{"updateUIEvent"};
  engine::BoolVariable loading{"loadingAchievementStates"};
  engine::StringVariable backupName{"backupSaveFileName"};

  std::vector<std::string> messages;
  int refreshes = 0;
};

}  // namespace lastpiece::testing
