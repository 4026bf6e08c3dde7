/*
 * Turns requests to the game service into queued entries that answer later through the caller's
 * callback. A public method asks its virtual counterpart for an Answer, which is a recipe rather
 * than a result, and Enqueue stores that with a due time, a deadline and the results to use on
 * failure and time-out. In the engine's input phase DeliverCurrent passes the current time and
 * frame to the installed service's pending queue. That service sits behind one process-wide
 * pointer, which Current fills on demand and Install replaces.
 */
#include "engine/gameservice/game_service.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/gameservice/offline_game_service.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Null until Current or Install fills it, so code that reads it directly has to test it first.
std::unique_ptr<GameService>& Installed() {
  static std::unique_ptr<GameService> service;
  return service;
}

void DeliverCurrent() {
  GameService::Current().DeliverDue(Time::unscaledTimeAsDouble(), Time::frameCount());
}

// Answers are delivered in the input phase, like other outside events; an engine reset removes
// every system and every caller, so it drops what was owed and adds the delivery again.
void EnsureDeliverySystem() {
  // The initialiser of a local static runs once, so although Current and Install both come through
  // here, one system and one hook are added rather than one per call.
  static const bool added = [] {
    Engine::Current().AddSystem(Engine::Phase::Input, DeliverCurrent);
    Engine::AddResetHook([] {
      // Asks Installed rather than Current, which would create an offline service merely to empty
      // its queue.
      if (Installed()) Installed()->DropPending();
      Engine::Current().AddSystem(Engine::Phase::Input, DeliverCurrent);
    });
    return true;
  }();
  (void)added;
}

}  // namespace

GameService& GameService::Current() {
  EnsureDeliverySystem();
  if (!Installed()) Installed() = std::make_unique<OfflineGameService>();
  return *Installed();
}

void GameService::Install(std::unique_ptr<GameService> service) {
  EnsureDeliverySystem();
  // The assignment destroys the previous service along with its pending_ queue, whose closures
  // hold a plain this pointer to it. Being signed in belongs to the instance, so a newly installed
  // service starts signed out.
  Installed() = service ? std::move(service) : std::make_unique<OfflineGameService>();
}

// T is spelled out at the calls because it cannot be deduced from a lambda passed as
// std::function. With a 30 second time-out, a call made at time 10 with delay 0 is due at 10 and
// has its deadline at 40; without a delay, due stays empty and only the deadline is left to end
// the wait.
template <class T>
void GameService::Enqueue(std::string what, Answer<T> answer, std::function<void(T)> deliver,
                          T timeoutResult, T failedResult) {
  Note(what);
  const double now = Time::unscaledTimeAsDouble();
  PendingAnswers::Entry entry;
  entry.due = answer.delay ? std::optional<double>(now + *answer.delay) : std::nullopt;
  entry.deadline = now + timeoutSeconds_;
  entry.frameAsked = Time::frameCount();
  // The result starts as the failed one and is overwritten only if make returns, so an exception
  // leaves the failure value to be delivered. The callback runs outside the try block, so what it
  // throws is not logged as a failure of the service.
  entry.answer = [this, what, make = std::move(answer.make), deliver,
                  result = std::move(failedResult)]() mutable {
    try {
      result = make();
      Note(what + ": answered");
    } catch (const std::exception& error) {
      Log::Error("Game service: " + what + " failed: " + error.what());
    }
    if (deliver) deliver(std::move(result));
  };
  entry.timeout = [this, what, deliver, result = std::move(timeoutResult)]() mutable {
    Note(what + ": timed out");
    if (deliver) deliver(std::move(result));
  };
  pending_.Add(std::move(entry));
}

void GameService::Note(const std::string& line) const {
  if (logging_) Log::Info("Game service: " + line);
}

void GameService::Authenticate(BoolCallback callback) {
  Enqueue<bool>(
      "sign in", SignIn(),
      [this, callback = std::move(callback)](bool signedIn) {
        // Set before the callback runs, so the callback already sees the new state. A time-out or
        // failure also arrives here as false and ends an earlier sign-in.
        authenticated_ = signedIn;
        if (callback) callback(signedIn);
      },
      false, false);
}

void GameService::ReportProgress(const std::string& achievementId, double percent,
                                 BoolCallback callback) {
  Enqueue<bool>("report progress of \"" + achievementId + "\"", Report(achievementId, percent),
                std::move(callback), false, false);
}

void GameService::LoadAchievements(AchievementsCallback callback) {
  Enqueue<std::vector<ServiceAchievement>>("load achievements", Achievements(), std::move(callback),
                                           {}, {});
}

void GameService::OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                      ConflictResolutionStrategy strategy,
                                                      MetadataCallback callback) {
  // Carries the requested name, so a callback told of a time-out or failure can still see which
  // saved game was meant.
  SavedGameMetadata unopened;
  unopened.filename = name;
  Enqueue<StatusAndMetadata>("open \"" + name + "\"", Open(name, source, strategy),
                             [callback = std::move(callback)](StatusAndMetadata result) {
                               if (callback) callback(result.first, std::move(result.second));
                             },
                             {SavedGameRequestStatus::TimeoutError, unopened},
                             {SavedGameRequestStatus::InternalError, unopened});
}

void GameService::ReadBinaryData(const SavedGameMetadata& metadata, BytesCallback callback) {
  Enqueue<StatusAndBytes>("read \"" + metadata.filename + "\"", Read(metadata),
                          [callback = std::move(callback)](StatusAndBytes result) {
                            if (callback) callback(result.first, std::move(result.second));
                          },
                          {SavedGameRequestStatus::TimeoutError, {}},
                          {SavedGameRequestStatus::InternalError, {}});
}

void GameService::CommitUpdate(const SavedGameMetadata& metadata,
                               const SavedGameMetadataUpdate& update, SavedGameBytes bytes,
                               MetadataCallback callback) {
  Enqueue<StatusAndMetadata>("commit \"" + metadata.filename + "\"",
                             Commit(metadata, update, std::move(bytes)),
                             [callback = std::move(callback)](StatusAndMetadata result) {
                               if (callback) callback(result.first, std::move(result.second));
                             },
                             {SavedGameRequestStatus::TimeoutError, metadata},
                             {SavedGameRequestStatus::InternalError, metadata});
}

void GameService::Delete(const SavedGameMetadata& metadata) {
  // The empty function in place of a callback is what the test before each deliver call in Enqueue
  // allows for; the outcome shows only in the log.
  Enqueue<bool>("delete \"" + metadata.filename + "\"", Remove(metadata), {}, false, false);
}

}  // namespace engine
