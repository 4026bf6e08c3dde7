#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/gameservice/game_service.h"

namespace engine {

// When a queued answer of the test double comes.
struct ScriptedTiming {
  double delay = 0;
  bool never = false;
  static ScriptedTiming After(double seconds) { return {seconds, false}; }
  static ScriptedTiming Never() { return {0, true}; }
};

// The test double: each kind of call takes the next queued answer, with its delay or never;
// with none queued it succeeds at once (signed in, an empty saved game, accepted). Every call
// is logged, in order.
class ScriptedGameService : public GameService {
 public:
  using Timing = ScriptedTiming;

  enum class CallKind { SignIn, Report, Achievements, Open, Read, Commit, Delete };
  struct Call {
    CallKind kind;
    std::string name;  // saved-game name or achievement id
    SavedGameBytes bytes;
    SavedGameMetadataUpdate update;
    double percent = 0;
  };

  explicit ScriptedGameService(double timeoutSeconds = kDefaultTimeoutSeconds)
      : GameService(timeoutSeconds) {}

  void QueueSignIn(bool signedIn, Timing timing = {});
  void QueueReport(bool accepted, Timing timing = {});
  void QueueAchievements(std::vector<ServiceAchievement> list, Timing timing = {});
  void QueueOpen(SavedGameRequestStatus status, Timing timing = {});
  void QueueRead(SavedGameRequestStatus status, SavedGameBytes bytes, Timing timing = {});
  void QueueCommit(SavedGameRequestStatus status, Timing timing = {});

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> CallsOf(CallKind kind) const;

 protected:
  Answer<bool> SignIn() override;
  Answer<bool> Report(const std::string& achievementId, double percent) override;
  Answer<std::vector<ServiceAchievement>> Achievements() override;
  Answer<StatusAndMetadata> Open(const std::string& name, DataSource source,
                                 ConflictResolutionStrategy strategy) override;
  Answer<StatusAndBytes> Read(const SavedGameMetadata& metadata) override;
  Answer<StatusAndMetadata> Commit(const SavedGameMetadata& metadata,
                                   const SavedGameMetadataUpdate& update,
                                   SavedGameBytes bytes) override;
  Answer<bool> Remove(const SavedGameMetadata& metadata) override;

 private:
  template <class T>
  struct Scripted {
    T value;
    Timing timing;
  };
  // The next queued answer of that kind, or the default one at once.
  template <class T>
  static Answer<T> Next(std::deque<Scripted<T>>& queue, T fallback);

  std::deque<Scripted<bool>> signIns_;
  std::deque<Scripted<bool>> reports_;
  std::deque<Scripted<std::vector<ServiceAchievement>>> achievements_;
  std::deque<Scripted<SavedGameRequestStatus>> opens_;
  std::deque<Scripted<StatusAndBytes>> reads_;
  std::deque<Scripted<SavedGameRequestStatus>> commits_;
  std::vector<Call> calls_;
};

}  // namespace engine
