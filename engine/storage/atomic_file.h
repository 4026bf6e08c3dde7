#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash or power cut leaves either the old
// or the new file, never a torn one: the bytes go to a temporary file beside it, are flushed to
// disk, renamed over the target, and the directory entry is flushed too. The parent directory
// must exist. Throws std::system_error on failure; the old file is left untouched then and no
// temporary file remains.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// Moves `from` over `to` in one atomic step and flushes the directory entry; both must be in the
// same directory. Returns false, changing nothing, when `from` does not exist. Throws
// std::system_error on any other failure.
bool RenameFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file and flushes the directory entry. Returns false when there was no file.
// Throws std::system_error on any other failure.
bool RemoveFileDurably(const std::filesystem::path& path);

// The whole file, or nothing when it does not exist. Throws std::system_error on any other
// failure (no permission, a directory, an I/O error).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
