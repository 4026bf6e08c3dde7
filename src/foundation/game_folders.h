#pragma once

#include <filesystem>

namespace lastpiece {

// The game's read-only data lies in ../share/lastpiece from the executable's folder: in an
// installed tree <prefix>/bin and <prefix>/share/lastpiece, in the build tree build/app (or
// build/tests) and build/share/lastpiece, which CMake lays out the same way. Nothing of the
// source tree is compiled in, so an installed game runs from any working folder.
std::filesystem::path GameDataFolder();
// For tools that run the game from elsewhere: replaces the folder; an empty path restores it.
void SetGameDataFolder(std::filesystem::path folder);

// The data under content/ and the synthesised sounds.
std::filesystem::path ContentFolder();
std::filesystem::path SoundsFolder();

}  // namespace lastpiece
