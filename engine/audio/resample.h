#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sample_reader.h"

namespace engine {

// Frames of a clip of `inFrames` frames at `inRate` once converted to `outRate` at `pitch`.
std::size_t ResampledFrames(std::size_t inFrames, int inRate, int outRate, float pitch);

// Converts a clip's samples to a device's rate and channel count, played at `pitch` (2 = twice as
// fast and an octave up, so half as long), as they are read from `source`. Linear interpolation;
// mono is copied to every output channel, stereo is averaged down to mono. Pitch must be
// positive. A source that fails or ends early gives silence for the rest (so the length holds),
// and error() tells why.
class ResamplingReader final : public SampleReader {
 public:
  ResamplingReader(std::unique_ptr<SampleReader> source, const AudioClip& clip, int outRate,
                   int outChannels, float pitch);
  std::size_t Read(std::span<std::int16_t> out) override;
  std::size_t frames() const { return outFrames_; }

 private:
  void FailSource();
  bool Cover(std::size_t first, std::size_t last);
  double SampleAt(std::size_t frame, int channel) const;

  std::unique_ptr<SampleReader> source_;
  std::size_t inFrames_;
  int inChannels_;
  int outChannels_;
  double step_;  // input frames per output frame
  std::size_t outFrames_;
  bool direct_;           // same channels at the same rate: no window, no interpolation
  std::size_t next_ = 0;  // output frame
  bool failed_ = false;
  std::vector<std::int16_t> window_;  // input frames from windowStart_, windowFrames_ of them
  std::size_t windowStart_ = 0;
  std::size_t windowFrames_ = 0;
};

// The whole clip converted at once (a short sound effect).
std::vector<std::int16_t> ResampleClip(const AudioClip& clip, int outRate, int outChannels,
                                       float pitch);

}  // namespace engine
