#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gameservice/saved_game.h"

namespace engine {

// Why a saved-game folder operation failed, with the status a service reports for it.
class SavedGameFolderError : public std::runtime_error {
 public:
  SavedGameFolderError(SavedGameRequestStatus status, const std::string& what)
      : std::runtime_error(what), status_(status) {}
  SavedGameRequestStatus status() const { return status_; }

 private:
  SavedGameRequestStatus status_;
};

// Saved games kept as files: one sub-folder per saved game, one file per copy in it
// ("<version>.savedgame": a one-line JSON header with the last-modified time, the played time
// and the description, then the bytes as they are). A commit writes a new copy atomically and
// then removes the copy it was opened from, so two processes committing from the same copy
// leave two copies; the next open keeps one of them by the strategy and removes the others.
// A copy whose header cannot be read is logged, left alone and never chosen. Every failure
// throws SavedGameFolderError; a failed write leaves the saved game as it was.
class SavedGameFolder {
 public:
  explicit SavedGameFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

  SavedGameMetadata Open(const std::string& name, ConflictResolutionStrategy strategy) const;
  SavedGameBytes Read(const SavedGameMetadata& metadata) const;
  SavedGameMetadata Commit(const SavedGameMetadata& metadata, const SavedGameMetadataUpdate& update,
                           std::span<const std::uint8_t> bytes) const;
  // Removes every copy; true when there was one.
  bool Remove(const std::string& name) const;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Copy {
    SavedGameMetadata metadata;
    std::size_t headerSize = 0;  // where the bytes begin
  };
  // The saved game's folder; throws BadInputError unless the name is a plain visible name.
  std::filesystem::path FolderOf(const std::string& name) const;
  std::vector<Copy> Copies(const std::string& name) const;

  std::filesystem::path folder_;
};

}  // namespace engine
