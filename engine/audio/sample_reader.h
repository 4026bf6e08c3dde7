#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Gives a sound's interleaved samples from its start, block by block, so a long track need not be
// in memory whole.
class SampleReader {
 public:
  virtual ~SampleReader() = default;
  // Fills `out` (a whole number of frames) with the next samples and returns how many it wrote:
  // fewer than asked only at the end, or on an error, which error() then tells.
  virtual std::size_t Read(std::span<std::int16_t> out) = 0;
  const std::string& error() const { return error_; }

 protected:
  void Fail(std::string reason) { error_ = std::move(reason); }

 private:
  std::string error_;
};

// Opens a fresh reader at the start of a sound.
using SampleReaderFactory = std::function<std::unique_ptr<SampleReader>()>;

// Reads samples that are already in memory; they must outlive the reader.
class SpanSampleReader final : public SampleReader {
 public:
  explicit SpanSampleReader(std::span<const std::int16_t> samples) : samples_(samples) {}
  std::size_t Read(std::span<std::int16_t> out) override;

 private:
  std::span<const std::int16_t> samples_;
  std::size_t next_ = 0;
};

}  // namespace engine
