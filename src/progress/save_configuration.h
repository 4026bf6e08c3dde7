#pragma once

#include <filesystem>
#include <string>

namespace lastpiece {

// Where progress is kept: the save file's name in the data folder, and the name and password of
// an older build's encrypted save file, moved into place on the first load that finds no save
// file. The password is configuration and is never logged.
struct SaveConfiguration {
  std::string saveFileName;
  std::string olderSaveFileName;
  std::string olderSavePassword;
};

// Reads save.json; throws ContentError naming the file and the fault.
SaveConfiguration ReadSaveConfiguration(const std::filesystem::path& file);

}  // namespace lastpiece
