#pragma once

#include <limits>

namespace lastpiece {

// a + b, held at the int limits instead of overflowing: a balance or a total never wraps round
// to a negative number, however many coins content or a stored file claims.
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace lastpiece
