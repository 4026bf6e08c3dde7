// Arbitrary bytes as the one copy of a saved game in the local service's folder: the open and
// the read never crash, and what is read is exactly the bytes after the header line.
// fuzz-seeds: fuzz/seeds/copy.savedgame
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/gameservice/saved_game_folder.h"
#include "engine/log/log.h"
#include "fuzz_input.h"
#include "run_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEnabled(false);  // an unreadable copy is logged, which is most inputs
  const engine::SavedGameFolder folder(lastpiece::fuzz::Folder());
  const std::filesystem::path copies = lastpiece::fuzz::Folder() / "current";
  std::filesystem::create_directories(copies);
  const std::string_view bytes = lastpiece::fuzz::Text(data, size);
  lastpiece::fuzz::WriteFile(copies / "fuzzed.savedgame", bytes);
  try {
    const engine::SavedGameMetadata opened =
        folder.Open("current", engine::ConflictResolutionStrategy::UseMostRecentlySaved);
    const engine::SavedGameBytes read = folder.Read(opened);
    if (!opened.version.empty()) {
      const std::string_view after = bytes.substr(bytes.find('\n') + 1);
      if (std::string(read.begin(), read.end()) != after) std::abort();
    } else if (!read.empty()) {
      std::abort();
    }
  } catch (const engine::SavedGameFolderError&) {
  }
  std::filesystem::remove_all(copies);
  return 0;
}
