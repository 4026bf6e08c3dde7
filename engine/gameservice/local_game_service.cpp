/*
 * Implements the game service on a local folder. Each override only packs its arguments into a
 * closure, and the file work happens when the base class runs that closure at delivery. Sign-in
 * makes the folder, and its result, kept by the base class, is the gate the other closures check
 * at that moment, so a call queued right after Authenticate in the same frame sees the outcome.
 * Saved games go through savedGames_, whose exceptions become statuses, while achievements are
 * read from their JSON file anew for each call, with no copy kept in memory.
 */
#include "engine/gameservice/local_game_service.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

using StatusAndMetadata = std::pair<SavedGameRequestStatus, SavedGameMetadata>;

// A failed call is answered with its status; the reason goes to the log.
SavedGameRequestStatus Reported(const SavedGameFolderError& error) {
  Log::Warning(std::string("saved games: ") + error.what());
  return error.status();
}

// Achievement ids mapped to the best percentage reported; an unreadable file counts as empty
// and is replaced at the next report.
nlohmann::json LoadAchievementFile(const std::filesystem::path& path) {
  try {
    // No text means an empty object without a warning. With exceptions turned off, malformed JSON
    // parses to a discarded value, which is not an object, so it takes the same warning path as
    // valid JSON of another kind, such as a list.
    if (std::optional<std::string> text = ReadWholeFile(path)) {
      nlohmann::json file = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
      if (file.is_object()) return file;
      Log::Warning("achievements file " + path.string() + " cannot be read; starting afresh");
    }
  } catch (const std::system_error& error) {
    Log::Warning(std::string("achievements file cannot be read: ") + error.what());
  }
  return nlohmann::json::object();
}

}  // namespace

LocalGameService::LocalGameService(std::filesystem::path folder, double timeoutSeconds)
    : GameService(timeoutSeconds), savedGames_(std::move(folder)) {}

std::filesystem::path LocalGameService::DefaultFolder() {
  try {
    // With a data folder /data/Game and the app folder name Game this gives
    // /data/Game-saved-games, a sibling of the data folder and not inside it. On failure the empty
    // path returned below makes sign-in answer false.
    return DataFolder::Path().parent_path() / (DataFolder::AppFolderName() + kDefaultFolderSuffix);
  } catch (const std::exception& error) {
    Log::Warning(std::string("no saved-games folder: ") + error.what());
    return {};
  }
}

bool LocalGameService::Declared(const std::string& id) const {
  // An empty list means nothing was declared, and then every id passes.
  return declared_.empty() || std::find(declared_.begin(), declared_.end(), id) != declared_.end();
}

GameService::Answer<bool> LocalGameService::SignIn() {
  // Only make is given, so delay keeps its default of 0.0. Capturing this is sound because the
  // closure waits in this service's own queue.
  return {[this] {
    if (folder().empty()) {
      Log::Warning("sign-in fails: no saved-games folder is set");
      return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    // The return value of create_directories is no use as a test, since it is false for a folder
    // that already exists. The second check covers a path that is there but is not a directory,
    // where error may be unset and the message then has no reason to add.
    if (error || !std::filesystem::is_directory(folder())) {
      Log::Warning("sign-in fails: the saved-games folder " + folder().string() +
                   " cannot be made" + (error ? ": " + error.message() : ""));
      return false;
    }
    RemoveStaleTemporaryFiles(folder() / kAchievementsFileName);
    return true;
  }};
}

GameService::Answer<bool> LocalGameService::Report(const std::string& achievementId,
                                                   double percent) {
  return {[this, achievementId, percent] {
    // Checked at delivery, not at the call, so it reflects the sign-in state and the declared list
    // of that later frame.
    if (!IsAuthenticated() || achievementId.empty() || !Declared(achievementId)) return false;
    const std::filesystem::path path = folder() / kAchievementsFileName;
    nlohmann::json file = LoadAchievementFile(path);
    const auto stored = file.find(achievementId);
    const double best = stored != file.end() && stored->is_number() ? stored->get<double>() : 0.0;
    // With 40 stored, a report of 25 answers true and writes nothing, while 60 replaces it. A
    // missing or non-numeric entry counts as 0, so a first report of 0 is accepted but leaves no
    // entry. Written as a negation, the test also turns away NaN, which would otherwise be stored.
    if (!(percent > best)) return true;  // progress never goes back
    file[achievementId] = percent;
    try {
      WriteFileAtomically(path, file.dump(2) + "\n");
    } catch (const std::system_error& error) {
      Log::Warning(std::string("achievement progress cannot be kept: ") + error.what());
      return false;
    }
    return true;
  }};
}

GameService::Answer<std::vector<ServiceAchievement>> LocalGameService::Achievements() {
  return {[this] {
    std::vector<ServiceAchievement> list;
    if (!IsAuthenticated()) return list;
    const nlohmann::json file = LoadAchievementFile(folder() / kAchievementsFileName);
    const auto completed = [&file](const std::string& id) {
      const auto stored = file.find(id);
      return stored != file.end() && stored->is_number() && stored->get<double>() >= 100.0;
    };
    // Without declarations the list follows the file's keys, which nlohmann::json keeps sorted;
    // otherwise it follows the declared order, and an id not yet reported appears as not
    // completed. Completion needs at least 100, so 99.9 does not count.
    if (declared_.empty()) {
      for (const auto& item : file.items()) list.push_back({item.key(), completed(item.key())});
    } else {
      for (const std::string& id : declared_) list.push_back({id, completed(id)});
    }
    return list;
  }};
}

GameService::Answer<StatusAndMetadata> LocalGameService::Open(const std::string& name, DataSource,
                                                              ConflictResolutionStrategy strategy) {
  // The name is copied because the caller's string may be gone by delivery. The DataSource is left
  // unnamed and has no effect here.
  return {[this, name, strategy] {
    SavedGameMetadata unopened;
    unopened.filename = name;
    if (!IsAuthenticated())
      return StatusAndMetadata{SavedGameRequestStatus::AuthenticationError, unopened};
    try {
      return StatusAndMetadata{SavedGameRequestStatus::Success, savedGames_.Open(name, strategy)};
    } catch (const SavedGameFolderError& error) {
      return StatusAndMetadata{Reported(error), unopened};
    }
  }};
}

GameService::Answer<GameService::StatusAndBytes> LocalGameService::Read(
    const SavedGameMetadata& metadata) {
  return {[this, metadata] {
    if (!IsAuthenticated()) return StatusAndBytes{SavedGameRequestStatus::AuthenticationError, {}};
    try {
      return StatusAndBytes{SavedGameRequestStatus::Success, savedGames_.Read(metadata)};
    } catch (const SavedGameFolderError& error) {
      return StatusAndBytes{Reported(error), {}};
    }
  }};
}

GameService::Answer<StatusAndMetadata> LocalGameService::Commit(
    const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
    SavedGameBytes bytes) {
  // The bytes are moved into the closure to spare a copy while they wait. On any failure caught
  // here the callback gets back the metadata it passed in, not that of a new copy.
  return {[this, metadata, update, bytes = std::move(bytes)] {
    if (!IsAuthenticated())
      return StatusAndMetadata{SavedGameRequestStatus::AuthenticationError, metadata};
    try {
      return StatusAndMetadata{SavedGameRequestStatus::Success,
                               savedGames_.Commit(metadata, update, bytes)};
    } catch (const SavedGameFolderError& error) {
      return StatusAndMetadata{Reported(error), metadata};
    }
  }};
}

GameService::Answer<bool> LocalGameService::Remove(const SavedGameMetadata& metadata) {
  return {[this, metadata] {
    if (!IsAuthenticated()) return false;
    try {
      return savedGames_.Remove(metadata.filename);
    } catch (const SavedGameFolderError& error) {
      // Called for its log line alone; the answer is a bool, so the status has nowhere to go.
      Reported(error);
      return false;
    }
  }};
}

}  // namespace engine
