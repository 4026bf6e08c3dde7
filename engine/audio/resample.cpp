#include "engine/audio/resample.h"

#include <cmath>

namespace engine {

std::vector<std::int16_t> ResampleClip(const AudioClip& clip, int outRate, int outChannels,
                                       float pitch) {
  const std::size_t inFrames = clip.frames();
  const int inChannels = clip.channels();
  const auto& in = clip.samples();
  // Input frames consumed per output frame.
  const double step = static_cast<double>(clip.sampleRate()) * pitch / outRate;
  const auto outFrames = static_cast<std::size_t>(std::floor(inFrames / step));

  auto sampleAt = [&](std::size_t frame, int channel) -> double {
    if (outChannels == 1 && inChannels == 2) return (in[frame * 2] + in[frame * 2 + 1]) / 2.0;
    return in[frame * inChannels + channel % inChannels];
  };

  std::vector<std::int16_t> out(outFrames * static_cast<std::size_t>(outChannels));
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double source = i * step;
    const auto i0 = static_cast<std::size_t>(source);
    const std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
    const double frac = source - static_cast<double>(i0);
    for (int c = 0; c < outChannels; ++c) {
      const double value = sampleAt(i0, c) + (sampleAt(i1, c) - sampleAt(i0, c)) * frac;
      out[i * outChannels + c] = static_cast<std::int16_t>(std::lround(value));
    }
  }
  return out;
}

}  // namespace engine
