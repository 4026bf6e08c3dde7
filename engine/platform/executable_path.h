#pragma once

#include <filesystem>

namespace engine {

// The running program's own file, with links resolved; empty when the system does not tell.
std::filesystem::path ExecutablePath();

}  // namespace engine
