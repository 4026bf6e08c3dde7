#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/routine.h"
#include "engine/gameservice/game_service.h"
#include "engine/storage/save_store.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {

// Signs the player in to the game service, takes the cloud copies of the save file over at
// start (the legacy saved game, then the current one), mirrors the local save file to the
// current saved game 1 s after each save request, deletes it on a reset of progress and reports
// achievement claims. Every step is reported on the diagnostic channel.
class PlayCloudDataManager : public SingletonMonoBehavior<PlayCloudDataManager> {
 public:
  using Status = engine::SavedGameRequestStatus;

  // Screen data.
  bool _isEnable = true;
  bool _dontDestroyOnLoad = false;
  engine::ConflictResolutionStrategy _conflictResolutionStrategy =
      engine::ConflictResolutionStrategy::UseMostRecentlySaved;
  float _saveToCloudDelay = 1.0f;
  engine::BoolVariable* _loadingSave = nullptr;
  engine::BoolVariable* _isLoggingIn = nullptr;
  engine::BoolVariable* isSaving = nullptr;
  engine::FloatVariable* totalPlaytime = nullptr;
  engine::BoolVariable* loadingAchievementStates = nullptr;
  engine::GameEvent* _saveGameHasLoaded = nullptr;
  engine::GameEvent* _saveToCloud = nullptr;
  engine::GameEvent* _loadFromCloud = nullptr;
  engine::GameEvent* loadGameDataEvent = nullptr;
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;
  engine::GameEvent* _deleteSavedGamesEvent = nullptr;
  engine::GameEvent* loadAchievementStatesEvent = nullptr;
  engine::StringVariable* _saveFileName = nullptr;
  engine::StringVariable* _oldSaveFileName = nullptr;
  // The save system's store, whose default file is the save file; unset, one of the manager's
  // own in the data folder.
  std::shared_ptr<engine::SaveStore> saveStore;

  bool isAuthenticated() const { return engine::GameService::Current().IsAuthenticated(); }

  void InitiateGameService();
  void Login(std::function<void(bool)> afterLogin = {});
  void LoadFromCloud();
  void SaveToCloud();
  void DeleteGameData();
  void DeleteOldGameData();
  void UnlockAchievement(const std::string& serviceId, float progress,
                         std::function<void(bool)> callback);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class Copy { Legacy, Current };

  // Without these (a manager made on demand) nothing reaches the service.
  bool HasScreenData() const;
  void Post(const std::string& message) const;
  void OnLoginAnswered(bool signedIn, const std::function<void(bool)>& afterLogin);
  engine::Routine LoadGameDataFromCloud();
  void OpenCopy(Copy copy);
  void OnCopyOpened(Copy copy, Status status, const engine::SavedGameMetadata& metadata);
  void OnCopyRead(Copy copy, Status status, const engine::SavedGameBytes& bytes);
  void TakeOver(Copy copy, const engine::SavedGameBytes& bytes);
  void OpenForUpload();
  void Upload(const engine::SavedGameMetadata& metadata);
  void EndUpload();
  // The store of the save file; null (logged) when there is no data folder.
  engine::SaveStore* Store();
  // Opens a saved game by name with this manager's rule; the answer is dropped once the
  // manager is gone.
  void Open(const std::string& name, std::function<void(Status, engine::SavedGameMetadata)> then);
  // The callback, dropped once the manager is gone.
  template <class F>
  auto WhileAlive(F fn) const {
    return [alive = lifetime(), fn = std::move(fn)](auto&&... args) mutable {
      if (alive) fn(std::forward<decltype(args)>(args)...);
    };
  }

  bool _isSaving = false;
  bool _downloadStepRunning = false;  // one copy's open and read
  bool _downloading = false;          // this manager holds _loadingSave
};

}  // namespace lastpiece
