#include "foundation/game_folders.h"

#include <utility>

#include "engine/platform/executable_path.h"

namespace lastpiece {
namespace {

std::filesystem::path& Override() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void SetGameDataFolder(std::filesystem::path folder) {
  Override() = std::move(folder);
}

std::filesystem::path GameDataFolder() {
  if (!Override().empty()) return Override();
  // An unknown executable leaves a relative path, which fails loudly where content is read.
  const std::filesystem::path folder = engine::ExecutablePath().parent_path();
  return (folder / ".." / "share" / "lastpiece").lexically_normal();
}

std::filesystem::path ContentFolder() {
  return GameDataFolder() / "content";
}

std::filesystem::path SoundsFolder() {
  return GameDataFolder() / "sounds";
}

}  // namespace lastpiece
