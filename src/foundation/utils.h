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

// Whole minutes and whole seconds of a time in seconds, each taken by floor; a time that is not
// a number, or beyond a thousand years, gives 0 and 0.
struct MinutesSeconds {
  long long minutes;
  long long seconds;
};
MinutesSeconds SplitMinutesSeconds(float seconds);

// "mm:ss" of whole minutes and whole seconds, each taken by floor; minutes above 99 keep all
// their digits.
std::string FormatMinutesSeconds(float seconds);
std::string FormatMinutesSeconds(const MinutesSeconds& time);

}  // namespace lastpiece
