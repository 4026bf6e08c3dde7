/*
 * Turns saved games into copy files and back, with the files as the only state shared between
 * calls. Open reads the header of each copy, ranks them, deletes the losers and returns the
 * winner's metadata. The version in that metadata is the link to the other calls: Read and Commit
 * turn it back into a path, and an empty one means there is no copy yet. HeaderLine and
 * ParseHeader are the two ends of one format and have to change together. Names and versions are
 * checked before they become part of a path.
 */
#include "engine/gameservice/saved_game_folder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>

#include "engine/log/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/guid.h"
#include "engine/storage/atomic_file.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kCopyExtension = ".savedgame";
// A header is a few dozen bytes; anything longer is not one of ours.
constexpr std::size_t kMaxHeaderSize = 64 * 1024;

// Every failure raised on purpose here goes through this function, so the status and the text
// travel together to the caller.
[[noreturn]] void Fail(SavedGameRequestStatus status, const std::string& what) {
  throw SavedGameFolderError(status, what);
}

[[noreturn]] void FailInternally(const std::string& what) {
  Fail(SavedGameRequestStatus::InternalError, what);
}

// A name that stays one visible entry of its folder, whatever it holds.
bool IsPlainName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".." along with hidden names. A slash would lead into
  // another folder, and a zero character would cut the name short in the C strings that file
  // systems take.
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string HeaderLine(const SavedGameMetadata& metadata) {
  const nlohmann::json header = {{"modified", std::chrono::duration_cast<milliseconds>(
                                                  metadata.lastModifiedTimestamp.time_since_epoch())
                                                  .count()},
                                 {"played", metadata.totalTimePlayed.count()},
                                 {"description", metadata.description}};
  // dump() without an indent writes one line and escapes line breaks inside the description, so
  // the first line break in the file is the end of the header, whatever bytes follow.
  return header.dump() + "\n";
}

// The header of a copy's contents (only its first line is needed), or nothing when there is
// none that can be read.
std::optional<std::size_t> ParseHeader(std::string_view contents, SavedGameMetadata& metadata) {
  const std::size_t end = contents.find('\n');
  if (end == std::string_view::npos || end > kMaxHeaderSize) return std::nullopt;
  const nlohmann::json header =
      nlohmann::json::parse(contents.substr(0, end), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, broken JSON parses to a discarded value, which is not an object and is
  // refused here too.
  if (!header.is_object()) return std::nullopt;
  const auto modified = header.find("modified");
  const auto played = header.find("played");
  const auto description = header.find("description");
  if (modified == header.end() || !modified->is_number_integer() || played == header.end() ||
      !played->is_number_integer() || description == header.end() || !description->is_string()) {
    return std::nullopt;
  }
  // Times no clock could write would overflow on the way to a time point.
  const std::int64_t limit = std::chrono::duration_cast<milliseconds>(
                                 std::chrono::system_clock::time_point::max().time_since_epoch())
                                 .count();
  // The parser holds non-negative integers as unsigned, so they are compared as unsigned. Read as
  // signed, 18446744073709551615 would become -1 and pass as a modified time just before the
  // epoch.
  const auto within = [](const nlohmann::json& number, std::int64_t min, std::int64_t max) {
    if (number.is_number_unsigned()) {
      return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(max);
    }
    return number.get<std::int64_t>() >= min && number.get<std::int64_t>() <= max;
  };
  if (!within(*modified, -limit, limit) || !within(*played, 0, limit)) return std::nullopt;
  // The metadata is written only from here on, after all checks have passed, so a refused header
  // leaves the caller's values untouched.
  metadata.lastModifiedTimestamp =
      std::chrono::system_clock::time_point(milliseconds(modified->get<std::int64_t>()));
  metadata.totalTimePlayed = milliseconds(played->get<std::int64_t>());
  metadata.description = description->get<std::string>();
  // The offset of the first byte after the line break: a header of 60 characters has its break at
  // index 60, and the bytes begin at 61.
  return end + 1;
}

// Avoids loading a whole saved game just to list it. The loop stops after kMaxHeaderSize + 1
// characters, just enough for the longest header ParseHeader accepts plus its line break. A file
// that cannot be opened gives an empty line, which ParseHeader refuses.
std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  char c = 0;
  while (line.size() <= kMaxHeaderSize && in.get(c)) {
    line.push_back(c);
    if (c == '\n') break;
  }
  return line;
}

// True when a is to be kept over b. Under UseLongestPlaytime, 90000 ms beats 60000 ms however old
// it is; equal play times fall through to the later modified time, and then to the greater
// version.
bool Wins(const SavedGameMetadata& a, const SavedGameMetadata& b,
          ConflictResolutionStrategy strategy) {
  // The version breaks ties, so every process keeps the same copy.
  const auto recent = [](const SavedGameMetadata& m) {
    return std::tie(m.lastModifiedTimestamp, m.version);
  };
  if (strategy == ConflictResolutionStrategy::UseLongestPlaytime &&
      a.totalTimePlayed != b.totalTimePlayed) {
    return a.totalTimePlayed > b.totalTimePlayed;
  }
  return recent(a) > recent(b);
}

// The version arrives in metadata handed in by the caller, so it is checked like a name before it
// may form a path.
std::filesystem::path CopyPath(const std::filesystem::path& folder, const std::string& version) {
  if (!IsPlainName(version)) {
    Fail(SavedGameRequestStatus::BadInputError, "not a saved-game version: \"" + version + "\"");
  }
  return folder / (version + std::string(kCopyExtension));
}

}  // namespace

std::filesystem::path SavedGameFolder::FolderOf(const std::string& name) const {
  if (!IsPlainName(name)) {
    Fail(SavedGameRequestStatus::BadInputError, "not a plain saved-game name: \"" + name + "\"");
  }
  return folder_ / name;
}

std::vector<SavedGameFolder::Copy> SavedGameFolder::Copies(const std::string& name) const {
  const std::filesystem::path folder = FolderOf(name);
  std::vector<Copy> copies;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    // A saved game that was never committed has no folder; that is an empty list, not a failure.
    if (error == std::errc::no_such_file_or_directory) return copies;
    FailInternally("cannot list " + folder.string() + ": " + error.message());
  }
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::filesystem::path& path = entry.path();
    // The error_code form makes an entry that cannot be queried count as not a regular file
    // instead of throwing.
    if (path.extension() != kCopyExtension || !entry.is_regular_file(error)) continue;
    Copy copy;
    copy.metadata.filename = name;
    // stem() drops only the last extension, so "a.b.savedgame" gives version "a.b", and CopyPath
    // appends the same extension again.
    copy.metadata.version = path.stem().string();
    if (std::optional<std::size_t> size = ParseHeader(FirstLine(path), copy.metadata)) {
      copy.headerSize = *size;
      copies.push_back(std::move(copy));
    } else {
      Log::Warning("saved game " + path.string() + " cannot be read; it is left alone");
    }
  }
  return copies;
}

SavedGameMetadata SavedGameFolder::Open(const std::string& name,
                                        ConflictResolutionStrategy strategy) const {
  // Commits interrupted by a crash leave their temporaries; each commit writes a new name.
  RemoveStaleTemporaryFilesIn(FolderOf(name), kCopyExtension);
  std::vector<Copy> copies = Copies(name);
  // Without a readable copy the version stays empty, which Read answers with no bytes and Commit
  // takes as having nothing to replace.
  if (copies.empty()) {
    SavedGameMetadata fresh;
    fresh.filename = name;
    return fresh;
  }
  // max_element expects a less-than, hence the swapped arguments: a ranks below b when b wins.
  const auto best = std::max_element(
      copies.begin(), copies.end(),
      [strategy](const Copy& a, const Copy& b) { return Wins(b.metadata, a.metadata, strategy); });
  for (auto copy = copies.begin(); copy != copies.end(); ++copy) {
    if (copy == best) continue;
    const std::filesystem::path path = CopyPath(FolderOf(name), copy->metadata.version);
    // A loser that cannot be deleted does not fail the open. The choice made above stands, and the
    // next open ranks the leftover again.
    try {
      RemoveFileDurably(path);
    } catch (const std::system_error& error) {
      Log::Warning("the older saved game " + path.string() + " stays: " + error.what());
    }
  }
  return best->metadata;
}

SavedGameBytes SavedGameFolder::Read(const SavedGameMetadata& metadata) const {
  if (metadata.version.empty()) {
    FolderOf(metadata.filename);  // the name is checked all the same
    return {};
  }
  const std::filesystem::path path = CopyPath(FolderOf(metadata.filename), metadata.version);
  std::optional<std::string> contents;
  try {
    contents = ReadWholeFile(path);
  } catch (const std::system_error& error) {
    FailInternally(error.what());
  }
  // Another commit, or an open that chose a different copy, may have removed this version in the
  // meantime.
  if (!contents) FailInternally("the saved game " + path.string() + " changed since it was opened");
  SavedGameMetadata stored;
  // The header is parsed again only to find where the bytes begin; the values in stored are not
  // used.
  const std::optional<std::size_t> start = ParseHeader(*contents, stored);
  if (!start) FailInternally("the saved game " + path.string() + " cannot be read");
  return SavedGameBytes(contents->begin() + static_cast<std::ptrdiff_t>(*start), contents->end());
}

SavedGameMetadata SavedGameFolder::Commit(const SavedGameMetadata& metadata,
                                          const SavedGameMetadataUpdate& update,
                                          std::span<const std::uint8_t> bytes) const {
  const std::filesystem::path folder = FolderOf(metadata.filename);
  // Worked out before anything is written, so a malformed version fails with BadInputError while
  // the disk is still unchanged.
  const std::optional<std::filesystem::path> opened =
      metadata.version.empty() ? std::nullopt : std::optional(CopyPath(folder, metadata.version));
  SavedGameMetadata next = metadata;
  next.version = NewGuid();
  // The header stores whole milliseconds, so the time is floored first: 1.2345 s becomes 1.234 s.
  // The metadata returned then carries the same time that a later Open reads back.
  next.lastModifiedTimestamp = std::chrono::floor<milliseconds>(Clock::Now());
  if (update.playedTime) next.totalTimePlayed = *update.playedTime;
  if (update.description) next.description = *update.description;
  std::string contents = HeaderLine(next);
  contents.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  try {
    // The first commit creates the folder; for later ones it already exists, which is not an
    // error.
    std::filesystem::create_directories(folder);
    WriteFileAtomically(CopyPath(folder, next.version), contents);
  } catch (const std::system_error& error) {
    FailInternally(error.what());
  }
  if (opened) {
    try {
      RemoveFileDurably(*opened);
    } catch (const std::system_error& error) {
      // The new copy is in place; the next open settles which one stays.
      Log::Warning("the replaced saved game " + opened->string() + " stays: " + error.what());
    }
  }
  // The next commit has to start from this result. Starting again from the old metadata would
  // leave the copy written here beside the newer one.
  return next;
}

bool SavedGameFolder::Remove(const std::string& name) const {
  const std::filesystem::path folder = FolderOf(name);
  bool removed = false;
  try {
    // The paths are gathered first, because deleting files during the iteration leaves it
    // unspecified which entries still turn up. Only the extension is checked, so copies with
    // unreadable headers are removed as well.
    std::vector<std::filesystem::path> copies;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
      if (entry.path().extension() == kCopyExtension) copies.push_back(entry.path());
    }
    // With |= the removal runs for each copy, whereas || would stop calling it after the first
    // success.
    for (const std::filesystem::path& copy : copies) removed |= RemoveFileDurably(copy);
  } catch (const std::system_error& error) {
    FailInternally(error.what());
  }
  std::error_code ignored;
  std::filesystem::remove(folder, ignored);  // only when nothing else is left in it
  return removed;
}

}  // namespace engine
