#pragma once

#include <string>

#include "options.h"

namespace lastpiece {

// Loads the game's content and registers every screen of the game with the screen manager, the
// first one set to begin play where the options say. False, with the reason in error, when the
// content cannot be loaded or the chosen puzzle does not exist.
bool RegisterScreens(const Options& options, std::string& error);

}  // namespace lastpiece
