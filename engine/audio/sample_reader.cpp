/*
 * Copies samples already in memory in order, advancing a cursor so that reads at the end return 0.
 */
#include "engine/audio/sample_reader.h"

#include <algorithm>

namespace engine {

std::size_t SpanSampleReader::Read(std::span<std::int16_t> out) {
  const std::size_t count = std::min(out.size(), samples_.size() - next_);
  std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(next_), count, out.begin());
  next_ += count;
  return count;
}

}  // namespace engine
