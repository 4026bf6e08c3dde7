/*
 * Sets the engine's identity, parses the command line, then reports a mistake, prints a text or
 * runs the game; --help wins over --version when both are given.
 */
#include <iostream>

#include "engine_identity.h"
#include "options.h"
#include "run_game.h"

int main(int argc, char** argv) {
  lastpiece::SetEngineIdentity();
  const lastpiece::ParsedOptions parsed = lastpiece::ParseOptions(argc, argv);
  if (!parsed.ok()) return lastpiece::ReportUsageError(parsed.error);
  if (parsed.options.help) {
    std::cout << lastpiece::UsageText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << "lastpiece " << LP_VERSION << "\n";
    return 0;
  }
  return lastpiece::RunGame(parsed.options);
}
