#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lastpiece {

enum class Difficult : std::int32_t { Easy = 0, Intermediate = 1, Advanced = 2, Expert = 3 };

// The one per-difficulty lookup: of four values given in the enum's order, the one for
// `difficult`; `otherwise` for a number outside the four (as a damaged save can hold).
template <class T>
constexpr T ForDifficult(Difficult difficult, const std::array<T, 4>& values, T otherwise) {
  const auto i = static_cast<std::int32_t>(difficult);
  return i >= 0 && i < 4 ? values[static_cast<std::size_t>(i)] : otherwise;
}

}  // namespace lastpiece
