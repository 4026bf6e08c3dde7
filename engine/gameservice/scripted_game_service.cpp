/*
 * Answers service calls from scripts instead of a real service. A test queues outcomes per kind of
 * call; each call then logs its arguments, takes the front outcome of its own queue and wraps it
 * as an Answer, a function that makes the value plus a delay. The queues are independent, so
 * queueing order matters only within one kind, while all kinds share a single log. Open and Commit
 * queue just a status and build the metadata from their arguments.
 */
#include "engine/gameservice/scripted_game_service.h"

#include <utility>

namespace engine {
namespace {

constexpr SavedGameRequestStatus kSuccess = SavedGameRequestStatus::Success;

}  // namespace

void ScriptedGameService::QueueSignIn(bool signedIn, Timing timing) {
  signIns_.push_back({signedIn, timing});
}

void ScriptedGameService::QueueReport(bool accepted, Timing timing) {
  reports_.push_back({accepted, timing});
}

void ScriptedGameService::QueueAchievements(std::vector<ServiceAchievement> list, Timing timing) {
  achievements_.push_back({std::move(list), timing});
}

void ScriptedGameService::QueueOpen(SavedGameRequestStatus status, Timing timing) {
  opens_.push_back({status, timing});
}

void ScriptedGameService::QueueRead(SavedGameRequestStatus status, SavedGameBytes bytes,
                                    Timing timing) {
  reads_.push_back({{status, std::move(bytes)}, timing});
}

void ScriptedGameService::QueueCommit(SavedGameRequestStatus status, Timing timing) {
  commits_.push_back({status, timing});
}

std::vector<ScriptedGameService::Call> ScriptedGameService::CallsOf(CallKind kind) const {
  std::vector<Call> of;
  for (const Call& call : calls_) {
    if (call.kind == kind) of.push_back(call);
  }
  return of;
}

template <class T>
GameService::Answer<T> ScriptedGameService::Next(std::deque<Scripted<T>>& queue, T fallback) {
  // The fallback sets no delay of its own, so it keeps the default of Answer.
  if (queue.empty()) return {[value = std::move(fallback)] { return value; }};
  Scripted<T> next = std::move(queue.front());
  queue.pop_front();
  // The closure returns a copy of the value it holds, so running it again gives the same result.
  Answer<T> answer{[value = std::move(next.value)] { return value; }};
  // After(2) becomes a delay of 2 and Never() an empty one. A Never entry is used up like any
  // other, so the following call gets the next entry.
  answer.delay = next.timing.never ? std::nullopt : std::optional<double>(next.timing.delay);
  return answer;
}

GameService::Answer<bool> ScriptedGameService::SignIn() {
  // Logged before the answer is chosen, so calls scripted never to be answered show up too.
  calls_.push_back({CallKind::SignIn, {}, {}, {}, 0});
  return Next(signIns_, true);
}

GameService::Answer<bool> ScriptedGameService::Report(const std::string& achievementId,
                                                      double percent) {
  calls_.push_back({CallKind::Report, achievementId, {}, {}, percent});
  return Next(reports_, true);
}

GameService::Answer<std::vector<ServiceAchievement>> ScriptedGameService::Achievements() {
  calls_.push_back({CallKind::Achievements, {}, {}, {}, 0});
  return Next(achievements_, std::vector<ServiceAchievement>{});
}

GameService::Answer<GameService::StatusAndMetadata> ScriptedGameService::Open(
    const std::string& name, DataSource, ConflictResolutionStrategy) {
  // The data source and the strategy are neither logged nor consulted.
  calls_.push_back({CallKind::Open, name, {}, {}, 0});
  Answer<SavedGameRequestStatus> status = Next(opens_, kSuccess);
  SavedGameMetadata metadata;
  metadata.filename = name;
  // The name is returned even with a failing status. Only make is moved out of status, so its
  // delay can still be read afterwards.
  return {[make = std::move(status.make), metadata] {
            return StatusAndMetadata{make(), metadata};
          },
          status.delay};
}

GameService::Answer<GameService::StatusAndBytes> ScriptedGameService::Read(
    const SavedGameMetadata& metadata) {
  calls_.push_back({CallKind::Read, metadata.filename, {}, {}, 0});
  return Next(reads_, StatusAndBytes{kSuccess, {}});
}

GameService::Answer<GameService::StatusAndMetadata> ScriptedGameService::Commit(
    const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
    SavedGameBytes bytes) {
  // The bytes go to the log and nowhere else; a later Read returns them only if a test queues
  // them.
  calls_.push_back({CallKind::Commit, metadata.filename, std::move(bytes), update, 0});
  Answer<SavedGameRequestStatus> status = Next(commits_, kSuccess);
  // Starts from the opened metadata and replaces only what the update sets, so version and
  // modified time stay as they were.
  SavedGameMetadata committed = metadata;
  if (update.playedTime) committed.totalTimePlayed = *update.playedTime;
  if (update.description) committed.description = *update.description;
  return {[make = std::move(status.make), committed] {
            return StatusAndMetadata{make(), committed};
          },
          status.delay};
}

GameService::Answer<bool> ScriptedGameService::Remove(const SavedGameMetadata& metadata) {
  // Removal has no queue: it is logged as Delete and always succeeds.
  calls_.push_back({CallKind::Delete, metadata.filename, {}, {}, 0});
  return {[] { return true; }};
}

}  // namespace engine
