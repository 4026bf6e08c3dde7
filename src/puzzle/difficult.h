#pragma once

#include <cstdint>

namespace lastpiece {

enum class Difficult : std::int32_t { Easy = 0, Intermediate = 1, Advanced = 2, Expert = 3 };

}  // namespace lastpiece
