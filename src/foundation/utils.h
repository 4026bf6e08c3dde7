#pragma once

#include <string>

namespace lastpiece {

class Utils {
 public:
  Utils() = delete;

  // A byte count in the largest unit (B to TB) that keeps it at or above 1, with at most two
  // decimals in the current culture: 1536 gives "1.5 KB".
  static std::string GetSizeInMemory(long bytesize);
};

}  // namespace lastpiece
