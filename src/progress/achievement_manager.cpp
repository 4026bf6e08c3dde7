/*
 * Loads, updates and saves the achievement states, driven by events bound in Awake. Loading reads
 * each state from the save store, falls back to the backup and then to a fresh state, and may
 * start a routine that asks the game service for completed achievements. Updating copies the
 * counters into the states, unlocks those at their goal and, with AutoSave, writes them back as
 * one batch. One flag makes the first update load the states itself; the other, once set, stops
 * further requests to the service.
 */
#include "progress/achievement_manager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/gameservice/game_service.h"
#include "engine/log/log.h"
#include "foundation/optional_wiring.h"
#include "progress/play_cloud_data_manager.h"
#include "progress/stored_values.h"

namespace lastpiece {
namespace {

constexpr const char* kOwner = "AchievementManager";
constexpr float kServiceSyncSeconds = 1.0f;

// Also true for an empty string, since all_of holds on an empty range. The unsigned char parameter
// matters because isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

AchievementState* AchievementManager::StateMap::Find(const std::string& key) const {
  // The raw pointer stays valid only while the map or a holder obtained through Shared keeps the
  // state alive.
  return Shared(key).get();
}

std::shared_ptr<AchievementState> AchievementManager::StateMap::Shared(
    const std::string& key) const {
  for (const auto& state : entries_) {
    if (state->Key == key) return state;
  }
  return nullptr;
}

void AchievementManager::StateMap::Add(std::shared_ptr<AchievementState> state) {
  entries_.push_back(std::move(state));
}

void AchievementManager::Awake() {
  SingletonMonoBehavior<AchievementManager>::Awake();
  if (Instance() != this) return;  // a second copy, removing itself
  engine::DontDestroyOnLoad(gameObject());
  Listen(
      _saveAchievementStates, [this] { SaveAchievementStates(); }, this);
  Listen(
      loadAchievementStatesEvent, [this] { LoadAchievementStates(); }, this);
  Listen(
      _updateAchievementsProgress, [this] { UpdateAchievementsProgress(); }, this);
}

void AchievementManager::OnDestroy() {
  StopListening(_saveAchievementStates, this);
  StopListening(loadAchievementStatesEvent, this);
  StopListening(_updateAchievementsProgress, this);
}

void AchievementManager::Post(const std::string& message) const {
  Raise(_displayDebugMessageEvent, message);
}

std::string AchievementManager::BackupFileName() const {
  const std::string name = ValueOf(backupSaveFileName);
  // An empty name falls back to the store's default; with no store it is returned empty.
  return name.empty() && saveStore ? saveStore->DefaultFileName() : name;
}

AchievementSO* AchievementManager::GetAchievementSO(const std::string& key) const {
  const int index = FindAchievementIndexByKey(key);
  return index < 0 ? nullptr : AchievementList[static_cast<std::size_t>(index)];
}

int AchievementManager::FindAchievementIndexByKey(const std::string& key) const {
  for (std::size_t i = 0; i < AchievementList.size(); ++i) {
    if (AchievementList[i] && AchievementList[i]->Key == key) return static_cast<int>(i);
  }
  return -1;
}

std::string AchievementManager::FindAchievementKeyByServiceId(const std::string& serviceId) const {
  for (const AchievementSO* achievement : AchievementList) {
    if (achievement && achievement->ServiceId == serviceId) return achievement->Key;
  }
  return {};
}

void AchievementManager::LoadAchievementStates() {
  Post("Loading Achievement States..");
  // Stays true until the end of this method if the service has already answered, otherwise until
  // the end of the service routine.
  SetValue(loadingAchievementStates, true);
  // The states are rebuilt from the store, so progress that was never saved is replaced by the
  // stored values.
  States.Clear();
  for (const AchievementSO* achievement : AchievementList) {
    if (!achievement || achievement->Key.empty()) continue;
    AchievementState state = LoadState(achievement->Key);
    // The first definition with a key wins.
    if (IsBlank(state.Key) || States.Contains(state.Key)) continue;
    States.Add(std::make_shared<AchievementState>(std::move(state)));
  }
  _achievementsLoaded = true;
  if (_achievementsLoadedFromCloud) {
    SetValue(loadingAchievementStates, false);
  } else {
    StartRoutine(LoadAchievementsFromService());
  }
  Raise(_updateAchievenmentListInGameEvent);
}

// Tries the stored entry, then the same entry after restoring the backup, then a state with zero
// progress, so a failed read still gives the caller a usable state.
AchievementState AchievementManager::LoadState(const std::string& key) {
  const AchievementState fresh(key, 0);
  if (!saveStore) return fresh;
  try {
    return saveStore->Load<AchievementState>(key, fresh);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kOwner) + ": state " + key + " cannot be read: " + e.what());
  }
  bool restored = false;
  try {
    restored = saveStore->RestoreBackup(BackupFileName());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kOwner) + ": the backup cannot be restored: " + e.what());
  }
  if (!restored) {
    DiscardUnreadable(key);
    Post("Backup could not be restored as no backup exists.");
    return fresh;
  }
  Post("Backup restored.");
  try {
    return saveStore->Load<AchievementState>(key, fresh);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Failed to load backup data: ") + e.what());
  }
  DiscardUnreadable(key);
  return fresh;
}

void AchievementManager::DiscardUnreadable(const std::string& key) {
  // A save file that cannot be read at all takes no more saves, so it goes; one bad entry
  // alone is replaced at the next save, and the rest of the player's progress stays.
  try {
    // Serves as a probe: the result is ignored, and coming back without an exception shows that
    // the file as a whole can be read.
    saveStore->KeyExists(key);
    return;
  } catch (const std::exception&) {
  }
  try {
    if (saveStore->FileExists()) saveStore->DeleteFile();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kOwner) + ": the save file could not be deleted: " + e.what());
  }
}

engine::Routine AchievementManager::LoadAchievementsFromService() {
  // The wait lets LoadAchievementStates finish filling the map and raise its list event before the
  // service is asked.
  co_await engine::NextFrame{};
  if (PlayCloudDataManager::Instance()->isAuthenticated() && !_achievementsLoadedFromCloud) {
    engine::GameService::Current().LoadAchievements(
        [this, alive = lifetime()](std::vector<engine::ServiceAchievement> list) {
          if (alive) OnServiceAnswer(list);
        });
    Raise(_saveAchievementStates);
    Raise(_updateUIEvent);
  }
  // The loading flag stays up for this further second even when no request was made, and its end
  // does not depend on the answer.
  co_await engine::WaitSeconds(kServiceSyncSeconds);
  SetValue(loadingAchievementStates, false);
}

void AchievementManager::OnServiceAnswer(const std::vector<engine::ServiceAchievement>& list) {
  // An empty list leaves the cloud flag false, so a later load asks again; once one answer has
  // been used, later ones are dropped.
  if (list.empty() || _achievementsLoadedFromCloud) {
    Post("No achievements returned");
    return;
  }
  _achievementsLoadedFromCloud = true;
  Post("Got " + std::to_string(list.size()) + " achievement instances");
  for (const engine::ServiceAchievement& entry : list) {
    if (!entry.completed) continue;
    const std::string key = FindAchievementKeyByServiceId(entry.id);
    Post("Achievement " + key + " is completed");
    // An id that matches no achievement gives an empty key and is skipped. Only Claimed changes;
    // Progress and Achieved stay as loaded.
    if (AchievementState* state = key.empty() ? nullptr : States.Find(key)) state->Claimed = true;
  }
}

void AchievementManager::SaveAchievementStates() {
  Post("Saving Achievement States..");
  engine::SaveStore::Batch batch;
  for (const auto& state : States) {
    const AchievementSO* achievement = GetAchievementSO(state->Key);
    // Achievements without progression, and states whose definition is no longer listed, are not
    // written.
    if (!achievement || !achievement->Progression) continue;
    // The counter is read again here and replaces what Unlock set: with goal 10 and counter 12,
    // Unlock sets 10 and this save stores 12.
    state->Progress = ValueOf(achievement->Progress);
    batch.Save(state->Key, *state);
  }
  if (!batch.empty()) StoreAll(saveStore.get(), batch, kOwner, "the achievement states");
  Raise(_updateAchievenmentListInGameEvent);
}

void AchievementManager::UpdateAchievementsProgress() {
  Post("Updating Achievements Progress..");
  for (const AchievementSO* achievement : AchievementList) {
    if (achievement) UpdateAchievementProgress(achievement->Key);
  }
  // Unlock saves by itself, but this save also covers progress that has not reached a goal.
  if (AutoSave) SaveAchievementStates();
  Raise(_updateAchievenmentListInGameEvent);
}

void AchievementManager::UpdateAchievementProgress(const std::string& key) {
  // An update can come before any load event; without this the map would be empty and the progress
  // would find no state.
  if (!_achievementsLoaded) LoadAchievementStates();
  const AchievementSO* achievement = GetAchievementSO(key);
  AchievementState* state = States.Find(key);
  if (!achievement || !achievement->Progression || !state) return;
  state->Progress = ValueOf(achievement->Progress);
  // With goal 10, a counter of 9 stays locked and 10 unlocks. The Achieved test keeps later
  // updates from unlocking again.
  if (state->Progress >= ValueOf(achievement->ProgressGoal) && !state->Achieved) Unlock(key);
}

void AchievementManager::Unlock(const std::string& key) {
  AchievementState* state = States.Find(key);
  if (!state) return;
  const AchievementSO* achievement = GetAchievementSO(key);
  state->Progress = achievement ? ValueOf(achievement->ProgressGoal) : state->Progress;
  // Must come before the save, which writes the state as it stands.
  state->Achieved = true;
  if (AutoSave) SaveAchievementStates();
}

}  // namespace lastpiece
