/*
 * Passes samples between one writing and one reading thread through a circular buffer. Both sides
 * keep running totals instead of wrapped indices, so written minus read is the amount stored, and
 * a full ring can be told from an empty one. Each side publishes its total with a release store
 * after copying, paired with the other side's acquire load.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace engine {

std::size_t SampleRing::space() const {
  return buffer_.size() -
         (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

std::size_t SampleRing::Write(std::span<const std::int16_t> in) {
  const std::size_t written = written_.load(std::memory_order_relaxed);
  const std::size_t count = std::min(in.size(), space());
  const auto [first, second] = Runs(written, count);
  std::copy_n(in.begin(), first.size(), first.begin());
  std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(first.size()), second.size(),
              second.begin());
  written_.store(written + count, std::memory_order_release);
  return count;
}

std::size_t SampleRing::Read(std::span<std::int16_t> out) {
  const std::size_t read = read_.load(std::memory_order_relaxed);
  const std::size_t count = std::min(out.size(), written_.load(std::memory_order_acquire) - read);
  const auto [first, second] = Runs(read, count);
  std::copy(first.begin(), first.end(), out.begin());
  std::copy(second.begin(), second.end(), out.begin() + static_cast<std::ptrdiff_t>(first.size()));
  read_.store(read + count, std::memory_order_release);
  return count;
}

std::pair<std::span<std::int16_t>, std::span<std::int16_t>> SampleRing::Runs(std::size_t from,
                                                                             std::size_t count) {
  // With 8 slots, from 6 and count 5 give a run of 2 at index 6 and a run of 3 at index 0.
  const std::size_t at = from % buffer_.size();
  const std::size_t first = std::min(count, buffer_.size() - at);
  return {std::span(buffer_).subspan(at, first), std::span(buffer_).first(count - first)};
}

}  // namespace engine
