#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts argv[0] (searched on PATH) with exactly these arguments, no shell involved, detached so
// that it outlives nothing of ours and leaves no zombie. True once the program has been
// executed; false when argv is empty, the fork fails or the program cannot be run. Does not wait
// for the program to finish.
bool LaunchDetached(const std::vector<std::string>& argv);

}  // namespace engine
