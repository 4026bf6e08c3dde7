#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/gameservice/pending_answers.h"
#include "engine/gameservice/saved_game.h"

namespace engine {

// The online game service: sign-in, achievements and saved games. Every call answers exactly
// once, in a later frame, on the main thread: with the service's answer, or with the time-out
// result when no answer has come within the time-out (false, an empty list or TimeoutError).
// Implementations say how each answer is made and when it comes; this class keeps the
// promise above for all of them.
class GameService {
 public:
  using BoolCallback = std::function<void(bool)>;
  using AchievementsCallback = std::function<void(std::vector<ServiceAchievement>)>;
  using MetadataCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
  using BytesCallback = std::function<void(SavedGameRequestStatus, SavedGameBytes)>;

  static constexpr double kDefaultTimeoutSeconds = 30;

  virtual ~GameService() = default;
  GameService(const GameService&) = delete;
  GameService& operator=(const GameService&) = delete;

  // The service the game talks to: an offline one until another is installed.
  static GameService& Current();
  // Replaces the current service (null installs an offline one); answers the old one still
  // owed are dropped with it.
  static void Install(std::unique_ptr<GameService> service);

  // The service's own log lines (one per call and per answer); on by default.
  void SetLoggingEnabled(bool enabled) { logging_ = enabled; }
  // True after a sign-in answered true, until one answers false or times out.
  bool IsAuthenticated() const { return authenticated_; }
  double timeoutSeconds() const { return timeoutSeconds_; }
  std::size_t PendingCalls() const { return pending_.size(); }

  void Authenticate(BoolCallback callback);
  void ReportProgress(const std::string& achievementId, double percent, BoolCallback callback);
  void LoadAchievements(AchievementsCallback callback);
  // Opens the saved game of that name (one never written opens empty), keeping one copy by the
  // strategy when there are several.
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           MetadataCallback callback);
  // The opened copy's bytes; empty for a saved game never written.
  void ReadBinaryData(const SavedGameMetadata& metadata, BytesCallback callback);
  // Replaces the opened saved game's bytes; the callback gets the new copy's metadata.
  void CommitUpdate(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                    SavedGameBytes bytes, MetadataCallback callback);
  // Removes the saved game; nothing answers.
  void Delete(const SavedGameMetadata& metadata);

  // Delivers what is due; the engine calls it once a frame, first thing.
  void DeliverDue(double now, int frame) { pending_.DeliverDue(now, frame); }
  // Drops every answer still owed (an engine reset ends the callers too).
  void DropPending() { pending_.Clear(); }

 protected:
  explicit GameService(double timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

  // How one answer comes: `make` produces it when it is delivered, `delay` seconds after the
  // call (never in the frame of the call); no delay means it never comes.
  template <class T>
  struct Answer {
    std::function<T()> make;
    std::optional<double> delay = 0.0;
  };
  using StatusAndMetadata = std::pair<SavedGameRequestStatus, SavedGameMetadata>;
  using StatusAndBytes = std::pair<SavedGameRequestStatus, SavedGameBytes>;

  virtual Answer<bool> SignIn() = 0;
  virtual Answer<bool> Report(const std::string& achievementId, double percent) = 0;
  virtual Answer<std::vector<ServiceAchievement>> Achievements() = 0;
  virtual Answer<StatusAndMetadata> Open(const std::string& name, DataSource source,
                                         ConflictResolutionStrategy strategy) = 0;
  virtual Answer<StatusAndBytes> Read(const SavedGameMetadata& metadata) = 0;
  virtual Answer<StatusAndMetadata> Commit(const SavedGameMetadata& metadata,
                                           const SavedGameMetadataUpdate& update,
                                           SavedGameBytes bytes) = 0;
  virtual Answer<bool> Remove(const SavedGameMetadata& metadata) = 0;

 private:
  template <class T>
  void Enqueue(std::string what, Answer<T> answer, std::function<void(T)> deliver, T timeoutResult,
               T failedResult);
  void Note(const std::string& line) const;

  double timeoutSeconds_;
  bool logging_ = true;
  bool authenticated_ = false;
  PendingAnswers pending_;
};

}  // namespace engine
