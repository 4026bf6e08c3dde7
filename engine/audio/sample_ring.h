#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

// Samples handed from one thread that writes to one that reads, without a lock: the audio
// callback must never wait for the thread that reads the file.
class SampleRing {
 public:
  explicit SampleRing(std::size_t capacity) : buffer_(capacity) {}

  // Writer: room left.
  std::size_t space() const;
  // Writer: appends as much of `in` as fits; returns how many.
  std::size_t Write(std::span<const std::int16_t> in);
  // Reader: takes up to out.size() samples; returns how many there were.
  std::size_t Read(std::span<std::int16_t> out);

 private:
  // The buffer's parts that hold `count` samples from the total `from` on: up to its end, then
  // from its start.
  std::pair<std::span<std::int16_t>, std::span<std::int16_t>> Runs(std::size_t from,
                                                                   std::size_t count);

  std::vector<std::int16_t> buffer_;
  // Totals since the start; only the writer moves written_, only the reader read_.
  std::atomic<std::size_t> written_{0};
  std::atomic<std::size_t> read_{0};
};

}  // namespace engine
