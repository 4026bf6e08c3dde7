#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash or power cut leaves either the old
// or the new file, never a torn one: the bytes go to a temporary file beside it, are flushed to
// disk, renamed over the target, and the directory entry is flushed too. The parent directory
// must exist. A file that is replaced keeps its permission bits; a symbolic link is followed and
// its target replaced, so the link stays. A new file is readable by its owner only. Throws
// std::system_error on failure; the old file is left untouched then and no temporary file
// remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Removes the temporary files that writes of `path` cut short by a crash or a kill left beside
// it (and beside a symbolic link's target). Nothing is reported: what cannot be removed stays.
void RemoveStaleTemporaryFiles(const std::filesystem::path& path);
// The same for every file of `folder` whose name ends in `suffix` (and is longer), for files
// whose names are not known in advance.
void RemoveStaleTemporaryFilesIn(const std::filesystem::path& folder, std::string_view suffix);

// Moves `from` over `to` in one atomic step and flushes the directory entry; both must be in the
// same directory. Returns false, changing nothing, when `from` does not exist. Throws
// std::system_error on any other failure.
bool RenameFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file and flushes the directory entry. Returns false when there was no file.
// Throws std::system_error on any other failure.
bool RemoveFileDurably(const std::filesystem::path& path);

// The whole file, or nothing when it does not exist. Throws std::system_error on any other
// failure (no permission, an I/O error, anything but a regular file: a directory, or a FIFO or
// device, which is never opened for reading in a way that could block).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
