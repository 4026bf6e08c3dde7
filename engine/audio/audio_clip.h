#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples at a sample rate. Clips are shared and immutable
// (std::shared_ptr<const AudioClip>); a voice keeps its clip alive while it plays.
class AudioClip {
 public:
  // Throws std::invalid_argument on a non-positive rate, a channel count other than 1 or 2, or a
  // sample count that is not a whole number of frames.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip of `frames` frames whose samples `decode` gives when they are first needed (a long
  // track nobody plays costs no memory). A decode that fails gives silence (no samples).
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            std::function<std::vector<std::int16_t>()> decode);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<std::int16_t>& samples() const;
  std::size_t frames() const { return frames_; }
  // Duration in seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Unique for the life of the process, so caches never confuse a freed clip with a new one.
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::function<std::vector<std::int16_t>()> decode_;  // empty once decoded
  std::uint64_t id_;
};

}  // namespace engine
