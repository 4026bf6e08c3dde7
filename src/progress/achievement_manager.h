#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/routine.h"
#include "engine/gameservice/saved_game.h"
#include "engine/storage/save_store.h"
#include "foundation/singleton_mono_behavior.h"
#include "progress/achievement_so.h"
#include "progress/achievement_state.h"

namespace lastpiece {

// The player's achievements: one state per progression achievement, stored under its key,
// its progress copied from the achievement's counter and marked achieved once the counter
// reaches the goal. Until the game service has answered once in the process, each load asks it
// which achievements the player has already completed there and marks those claimed. Reacts
// only to channels; survives screen changes.
class AchievementManager : public SingletonMonoBehavior<AchievementManager> {
 public:
  // The loaded states by key, in insertion order. Shared, so that a row keeps a valid state
  // after a reload until its page rebuilds.
  class StateMap {
   public:
    AchievementState* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    std::shared_ptr<AchievementState> Shared(const std::string& key) const;
    void Add(std::shared_ptr<AchievementState> state);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

   private:
    std::vector<std::shared_ptr<AchievementState>> entries_;
  };

  // Screen data.
  bool AutoSave = true;
  std::vector<AchievementSO*> AchievementList;
  engine::GameEvent* _updateAchievementsProgress = nullptr;
  engine::GameEvent* _saveAchievementStates = nullptr;
  engine::GameEvent* loadAchievementStatesEvent = nullptr;
  engine::StringGameEvent* _displayDebugMessageEvent = nullptr;
  engine::GameEvent* _updateAchievenmentListInGameEvent = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;
  engine::BoolVariable* loadingAchievementStates = nullptr;
  engine::StringVariable* backupSaveFileName = nullptr;
  // The save system's store. Without one nothing is read or written.
  std::shared_ptr<engine::SaveStore> saveStore;

  StateMap States;

  void LoadAchievementStates();
  void SaveAchievementStates();
  void UpdateAchievementsProgress();
  void UpdateAchievementProgress(const std::string& key);
  void Unlock(const std::string& key);

  AchievementSO* GetAchievementSO(const std::string& key) const;
  int FindAchievementIndexByKey(const std::string& key) const;
  std::string FindAchievementKeyByServiceId(const std::string& serviceId) const;

  bool achievementsLoaded() const { return _achievementsLoaded; }
  bool achievementsLoadedFromCloud() const { return _achievementsLoadedFromCloud; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Post(const std::string& message) const;
  AchievementState LoadState(const std::string& key);
  // After an entry could not be read even from the backup.
  void DiscardUnreadable(const std::string& key);
  engine::Routine LoadAchievementsFromService();
  void OnServiceAnswer(const std::vector<engine::ServiceAchievement>& list);
  std::string BackupFileName() const;

  bool _achievementsLoadedFromCloud = false;
  bool _achievementsLoaded = false;
};

}  // namespace lastpiece
