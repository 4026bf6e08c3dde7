/*
 * Moves the save file between the device and the game service through chains of callbacks. A
 * successful sign-in starts a routine that opens and reads the legacy copy, then the current one,
 * hands the bytes to CloudCopyTakeOver, and finally raises the load events. Uploads run
 * separately: a request waits for the delay, opens the saved game, then commits the raw file
 * bytes. _downloadStepRunning links the download callbacks to the waiting routine, while _isSaving
 * keeps uploads from overlapping.
 */
#include "progress/play_cloud_data_manager.h"

#include <exception>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/save_store.h"
#include "foundation/optional_wiring.h"
#include "foundation/utils.h"
#include "progress/cloud_copy_take_over.h"
#include "progress/saved_game_texts.h"

namespace lastpiece {
namespace {

constexpr float kSignInDelaySeconds = 2.0f;
constexpr auto kDataSource = engine::DataSource::ReadCacheOrNetwork;

engine::GameService& Service() {
  return engine::GameService::Current();
}

std::string NameOf(PlayCloudDataManager::Status status) {
  return std::string(engine::StatusName(status));
}

}  // namespace

void PlayCloudDataManager::Awake() {
  SingletonMonoBehavior::Awake();
  if (Instance() != this) return;
  if (!HasScreenData()) {
    engine::Log::Warning(
        "PlayCloudDataManager was made without its screen data: it neither signs in nor "
        "uploads");
    return;
  }
  // The flag is a shared variable that can outlive a manager, so each one starts by clearing it.
  isSaving->SetValue(false);
  if (_dontDestroyOnLoad) engine::DontDestroyOnLoad(gameObject());
  if (_isEnable) Invoke([this] { InitiateGameService(); }, kSignInDelaySeconds);
}

void PlayCloudDataManager::OnEnable() {
  // Switched off, it still listens: a claim may sign it in, and from then on it uploads.
  if (!HasScreenData()) return;
  Listen(
      _saveToCloud, [this] { SaveToCloud(); }, this);
  Listen(
      _deleteSavedGamesEvent, [this] { DeleteGameData(); }, this);
  Listen(
      _loadFromCloud, [this] { LoadFromCloud(); }, this);
}

void PlayCloudDataManager::OnDisable() {
  StopListening(_saveToCloud, this);
  StopListening(_deleteSavedGamesEvent, this);
  StopListening(_loadFromCloud, this);
  // The download routine ends here; readers must not wait for it for ever.
  if (_downloading) {
    // _downloading tells whether this manager set the shared loading flag; without that check,
    // disabling it could clear a flag held by someone else.
    _downloading = false;
    _loadingSave->SetValue(false);
  }
}

// Creates the store on first use. A failure is logged and leaves saveStore null, so the next call
// tries again; callers have to handle null. _saveFileName is dereferenced, so HasScreenData must
// hold first.
engine::SaveStore* PlayCloudDataManager::Store() {
  if (saveStore) return saveStore.get();
  try {
    saveStore =
        std::make_shared<engine::SaveStore>(engine::DataFolder::Path(), _saveFileName->Value());
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("PlayCloudDataManager: ") + error.what());
  }
  return saveStore.get();
}

bool PlayCloudDataManager::HasScreenData() const {
  return _loadingSave && _isLoggingIn && isSaving && totalPlaytime && loadingAchievementStates &&
         loadGameDataEvent && loadAchievementStatesEvent && _saveFileName && _oldSaveFileName;
}

void PlayCloudDataManager::Post(const std::string& message) const {
  Raise(_displayDebugMessageEvent, message);
}

void PlayCloudDataManager::InitiateGameService() {
  Service().SetLoggingEnabled(false);
  Login();
}

void PlayCloudDataManager::Login(std::function<void(bool)> afterLogin) {
  if (!HasScreenData()) return;
  // Stays set until the service answers; OnLoginAnswered clears it on both outcomes.
  _isLoggingIn->SetValue(true);
  Service().Authenticate(WhileAlive([this, afterLogin = std::move(afterLogin)](bool signedIn) {
    OnLoginAnswered(signedIn, afterLogin);
  }));
}

void PlayCloudDataManager::OnLoginAnswered(bool signedIn,
                                           const std::function<void(bool)>& afterLogin) {
  if (signedIn) {
    Post("Login Success");
    // Its first step runs at once, so the loading flag is set before the sign-in flag clears.
    if (isAuthenticated() && !_loadingSave->Value()) StartRoutine(LoadGameDataFromCloud());
  } else {
    Post("Login Failed");
    if (afterLogin) afterLogin(false);
    // Without a sign-in there is no download to raise this event at its end, so it is raised here
    // and the game loads from the local file.
    loadGameDataEvent->Raise();
  }
  _isLoggingIn->SetValue(false);
}

void PlayCloudDataManager::LoadFromCloud() {
  if (!HasScreenData()) return;
  if (isAuthenticated() && !_loadingSave->Value()) StartRoutine(LoadGameDataFromCloud());
}

// The loading flag stays set from the first open to the end of the second read, so that no
// reader sees a gap between the two downloads.
engine::Routine PlayCloudDataManager::LoadGameDataFromCloud() {
  // Guards against a second download, since both copies share the one _downloadStepRunning flag.
  if (_loadingSave->Value()) co_return;
  _loadingSave->SetValue(true);
  _downloading = true;
  Post("Loading old game progress from the cloud.");
  // OpenCopy sets _downloadStepRunning before it calls the service, so the wait below cannot pass
  // before this copy has been answered.
  OpenCopy(Copy::Legacy);
  co_await engine::WaitUntil([this] { return !_downloadStepRunning; });
  Post("Loading new game progress from the cloud.");
  OpenCopy(Copy::Current);
  co_await engine::WaitUntil([this] { return !_downloadStepRunning; });
  _downloading = false;
  _loadingSave->SetValue(false);
  loadAchievementStatesEvent->Raise();
  // A listener of the event above may have set this flag; the load event then waits until the
  // achievement states are in.
  if (loadingAchievementStates->Value()) {
    co_await engine::WaitUntil([this] { return !loadingAchievementStates->Value(); });
  }
  // Raised last, so that listeners reading the save file find what both copies left in it.
  // _saveGameHasLoaded has by then been raised once per answered read, up to three times per
  // download with the one below.
  loadGameDataEvent->Raise();
  Raise(_saveGameHasLoaded);
}

void PlayCloudDataManager::Open(const std::string& name,
                                std::function<void(Status, engine::SavedGameMetadata)> then) {
  Service().OpenWithAutomaticConflictResolution(name, kDataSource, _conflictResolutionStrategy,
                                                WhileAlive(std::move(then)));
}

void PlayCloudDataManager::OpenCopy(Copy copy) {
  _downloadStepRunning = true;
  const engine::StringVariable* name = copy == Copy::Legacy ? _oldSaveFileName : _saveFileName;
  Open(name->Value(), [this, copy](Status status, engine::SavedGameMetadata metadata) {
    OnCopyOpened(copy, status, metadata);
  });
}

void PlayCloudDataManager::OnCopyOpened(Copy copy, Status status,
                                        const engine::SavedGameMetadata& metadata) {
  if (status != Status::Success) {
    // A failed open ends the step, because no read follows to do so; the routine then goes on to
    // the next copy. After a successful open the flag stays set until OnCopyRead.
    _downloadStepRunning = false;
    Post("Error opening Saved Game from cloud: " + NameOf(status));
    return;
  }
  Service().ReadBinaryData(metadata,
                           WhileAlive([this, copy](Status read, engine::SavedGameBytes bytes) {
                             OnCopyRead(copy, read, bytes);
                           }));
  Post(OpenedFileText(metadata));
}

void PlayCloudDataManager::OnCopyRead(Copy copy, Status status,
                                      const engine::SavedGameBytes& bytes) {
  if (status != Status::Success) {
    Post("Error Saving: " + NameOf(status));
  } else if (bytes.empty()) {
    Post("No Data saved to the cloud");
  } else {
    TakeOver(copy, bytes);
  }
  Raise(_saveGameHasLoaded);
  // Cleared last and on every outcome: the routine must not open the next copy while this one is
  // still being written to the store.
  _downloadStepRunning = false;
}

void PlayCloudDataManager::TakeOver(Copy copy, const engine::SavedGameBytes& bytes) {
  engine::SaveStore* store = Store();
  if (!store) {
    Post("Cloud data refused: there is no data folder");
    return;
  }
  const CloudCopyTakeOver takeOver(*store, _oldSaveFileName->Value(),
                                   [this](const std::string& message) { Post(message); });
  if (copy == Copy::Current) {
    takeOver.TakeOverCurrent(bytes);
  } else if (takeOver.TakeOverLegacy(bytes)) {
    // Once the legacy content is taken over, its sources are removed and an upload is requested,
    // which carries the content to the current saved game.
    DeleteOldGameData();
    Raise(_saveToCloud);
  }
}

void PlayCloudDataManager::DeleteOldGameData() {
  if (!isAuthenticated() || !HasScreenData()) return;
  // The service deletes by metadata, so the saved game has to be opened first. The local file
  // below is removed without waiting for that answer.
  Open(_oldSaveFileName->Value(), [](Status status, engine::SavedGameMetadata metadata) {
    if (status == Status::Success) Service().Delete(metadata);
  });
  Post("Old data deleted.");
  engine::SaveStore* store = Store();
  if (!store) return;
  try {
    if (store->FileExists(_oldSaveFileName->Value())) store->DeleteFile(_oldSaveFileName->Value());
  } catch (const engine::SaveStoreError& error) {
    Post(std::string("The legacy save file stays: ") + error.what());
  }
}

void PlayCloudDataManager::SaveToCloud() {
  // A request during a running upload is dropped. The file is read only after the delay and the
  // open, so changes stored until then are included: with a delay of 1 s, requests at 0 s and 0.4
  // s give one upload starting at 1 s.
  if (_isSaving || !HasScreenData()) return;
  if (!isAuthenticated()) {
    // A requester may have set its saving flag before asking, as SaveSystem::SaveGameData does;
    // with no upload to follow, it has to be cleared here.
    isSaving->SetValue(false);
    return;
  }
  _isSaving = true;
  isSaving->SetValue(true);
  // A delayed call rather than a routine: it goes on while the object is inactive.
  Invoke([this] { OpenForUpload(); }, _saveToCloudDelay);
}

void PlayCloudDataManager::OpenForUpload() {
  Post("Saving to Cloud..");
  Open(_saveFileName->Value(), [this](Status status, engine::SavedGameMetadata metadata) {
    if (status != Status::Success) {
      Post("Error opening Saved Game from cloud" + NameOf(status));
      // Every exit of an upload must reach EndUpload, or _isSaving stays set and later requests
      // are dropped.
      EndUpload();
      return;
    }
    Upload(metadata);
  });
}

void PlayCloudDataManager::Upload(const engine::SavedGameMetadata& metadata) {
  engine::SavedGameBytes bytes;
  try {
    engine::SaveStore* store = Store();
    // Thrown so that a missing store and an unreadable file share one exit.
    if (!store) throw engine::SaveStoreError("there is no data folder");
    bytes = store->LoadRawBytes(_saveFileName->Value());
  } catch (const engine::SaveStoreError& error) {
    Post(std::string("Game state cannot be read: ") + error.what());
    EndUpload();
    return;
  }
  // The size is taken before the bytes are moved into the commit.
  Post("Game State Size: " + Utils::GetSizeInMemory(static_cast<long>(bytes.size())));
  Post("Game state serialized");
  engine::SavedGameMetadataUpdate update;
  update.playedTime = PlayedTimeOf(totalPlaytime->Value());
  update.description = SavedGameDescription(engine::Clock::LocalNow());
  Service().CommitUpdate(metadata, update, std::move(bytes),
                         WhileAlive([this](Status status, engine::SavedGameMetadata) {
                           if (status != Status::Success) Post("Error Saving: " + NameOf(status));
                           EndUpload();
                         }));
}

void PlayCloudDataManager::EndUpload() {
  isSaving->SetValue(false);
  _isSaving = false;
}

void PlayCloudDataManager::DeleteGameData() {
  // Refused during a download, which may have the same saved game open. Only the cloud copy is
  // deleted here; the local file is left to others.
  if (!HasScreenData() || !isAuthenticated() || _loadingSave->Value()) return;
  Open(_saveFileName->Value(), [](Status status, engine::SavedGameMetadata metadata) {
    if (status == Status::Success) Service().Delete(metadata);
  });
}

void PlayCloudDataManager::UnlockAchievement(const std::string& serviceId, float progress,
                                             std::function<void(bool)> callback) {
  if (isAuthenticated()) {
    Service().ReportProgress(serviceId, static_cast<double>(progress), std::move(callback));
    return;
  }
  // The claim is answered false at once and not queued: the sign-in started below does not repeat
  // it, so the caller has to claim again.
  if (callback) callback(false);
  Login();
}

}  // namespace lastpiece
