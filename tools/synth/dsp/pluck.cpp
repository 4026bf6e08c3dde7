#include "dsp/pluck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/filter.h"
#include "dsp/mixing.h"
#include "dsp/oscillator.h"

namespace synth {
namespace {

constexpr double kEndFadeSeconds = 0.05;
constexpr double kLowestBurstCutoffHz = 300.0;

}  // namespace

AudioBuffer Pluck(const PluckSettings& settings) {
  // The averaging filter in the loop adds half a sample; the rest is a fractional delay.
  const double delay = kSampleRate / settings.frequency - 0.5;
  const auto lineLength = static_cast<std::size_t>(std::ceil(delay)) + 2;
  std::vector<float> line(lineLength, 0.0f);

  Noise noise(settings.seed);
  LowPass tone(kLowestBurstCutoffHz *
               std::pow(kSampleRate / 2.0 / kLowestBurstCutoffHz, settings.brightness));
  const auto burstLength = static_cast<std::size_t>(delay);
  double mean = 0.0;
  for (std::size_t i = 0; i < burstLength; ++i) {
    line[i] = tone.Process(noise.Next());
    mean += line[i];
  }
  // A burst with an offset would leave a slowly dying DC shift under the note; a burst at full
  // scale makes every note equally loud, however soft its tone.
  mean /= static_cast<double>(burstLength);
  float peak = 0.0f;
  for (std::size_t i = 0; i < burstLength; ++i) {
    line[i] -= static_cast<float>(mean);
    peak = std::max(peak, std::abs(line[i]));
  }
  if (peak > 0.0f) {
    for (std::size_t i = 0; i < burstLength; ++i) line[i] /= peak;
  }

  AudioBuffer out;
  out.samples.resize(FramesFor(settings.seconds));
  const auto whole = static_cast<std::size_t>(delay);
  const float fraction = static_cast<float>(delay - static_cast<double>(whole));
  std::size_t write = burstLength % lineLength;
  float previous = 0.0f;
  for (std::size_t n = 0; n < out.samples.size(); ++n) {
    const std::size_t a = (write + lineLength - whole) % lineLength;
    const std::size_t b = (a + lineLength - 1) % lineLength;
    const float delayed = line[a] + fraction * (line[b] - line[a]);
    const float next = static_cast<float>(settings.sustain) * 0.5f * (delayed + previous);
    previous = delayed;
    line[write] = next;
    write = (write + 1) % lineLength;
    out.samples[n] = delayed;
  }
  FadeOut(out, kEndFadeSeconds);
  return out;
}

}  // namespace synth
