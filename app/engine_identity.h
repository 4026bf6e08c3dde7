#pragma once

#include <string>

namespace lastpiece {

// Tells the engine what program it runs: the data folder's name and the UI font. main() calls
// this first; every test binary does the same before its first test.
void SetEngineIdentity();

// The title of the game's window.
std::string WindowTitle();

}  // namespace lastpiece
