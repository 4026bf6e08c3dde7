#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace puzzlegen {

// The command line of the tool, without the program name:
//   generate --seed N --out DIR   writes the four set files into DIR
//   verify DIR                    checks the four set files and prints what it measured
// Returns the process exit code: 0 on success, 1 when generating failed or the content has a
// problem, 2 for a command line that cannot be understood.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace puzzlegen
