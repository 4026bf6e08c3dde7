#pragma once

#include "options.h"

namespace lastpiece {

// Registers the screens and runs the game with the chosen back end until it quits or the
// options end the run. Returns the process exit code; failures are reported on stderr.
int RunGame(const Options& options);

}  // namespace lastpiece
