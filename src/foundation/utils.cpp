#include "foundation/utils.h"

#include <array>

#include "engine/localization/text_format.h"

namespace lastpiece {

std::string Utils::GetSizeInMemory(long bytesize) {
  static constexpr std::array<const char*, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};
  double x = static_cast<double>(bytesize);
  std::size_t i = 0;
  while (x >= 1024 && i < kUnits.size() - 1) {
    x *= 0.0009765625;
    ++i;
  }
  return engine::Format("{0:0.##} {1}", x, kUnits[i]);
}

}  // namespace lastpiece
