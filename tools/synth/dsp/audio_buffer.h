#pragma once

#include <cstddef>
#include <vector>

namespace synth {

inline constexpr int kSampleRate = 44100;

// Mono float samples; the finished clips keep them within -1..1.
struct AudioBuffer {
  std::vector<float> samples;

  std::size_t Frames() const { return samples.size(); }
  double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

// Number of frames that covers the given time at the sample rate.
inline std::size_t FramesFor(double seconds) {
  return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace synth
