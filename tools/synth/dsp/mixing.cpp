/*
 * Measures, levels, fades and sums sample buffers in place. Both fades share one raised-cosine
 * curve that runs from the outer end inward, and they shrink to fit a buffer shorter than the
 * fade.
 */
#include "dsp/mixing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Rises from 0 at t = 0 to 1 at t = 1 without a corner at either end.
float RaisedCosine(double t) {
  return static_cast<float>(0.5 * (1.0 - std::cos(std::numbers::pi * t)));
}

// Position of frame i of a fade of n frames, reaching exactly 1 on the last one.
double FadePosition(std::size_t i, std::size_t n) {
  // A fade of one frame would divide by zero; it gets 1, which leaves the sample as it is.
  return n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 1.0;
}

}  // namespace

float Peak(const AudioBuffer& buffer) {
  float peak = 0.0f;
  for (float s : buffer.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(const AudioBuffer& buffer) {
  if (buffer.samples.empty()) return 0.0f;
  // Summed in double so that small squares are not lost against a large running total in a long
  // clip.
  double sum = 0.0;
  for (float s : buffer.samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.samples.size())));
}

void NormalisePeak(AudioBuffer& buffer, double peakDbfs) {
  const float peak = Peak(buffer);
  if (peak <= 0.0f) return;
  // A target of -6 dB gives about 0.501, so a peak of 0.25 is scaled by about 2.
  const float gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0)) / peak;
  for (float& s : buffer.samples) s *= gain;
}

void RemoveDcOffset(AudioBuffer& buffer) {
  if (buffer.samples.empty()) return;
  double sum = 0.0;
  for (float s : buffer.samples) sum += s;
  const float mean = static_cast<float>(sum / static_cast<double>(buffer.samples.size()));
  for (float& s : buffer.samples) s -= mean;
}

void FadeIn(AudioBuffer& buffer, double seconds) {
  const std::size_t fadeFrames = std::min(buffer.Frames(), FramesFor(seconds));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    buffer.samples[i] *= RaisedCosine(FadePosition(i, fadeFrames));
  }
}

void FadeOut(AudioBuffer& buffer, double seconds) {
  const std::size_t frames = buffer.Frames();
  const std::size_t fadeFrames = std::min(frames, FramesFor(seconds));
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    // Counts back from the end, so i = 0 silences the very last sample of a longer fade.
    buffer.samples[frames - 1 - i] *= RaisedCosine(FadePosition(i, fadeFrames));
  }
}

void MixLooped(AudioBuffer& loop, const AudioBuffer& note, std::size_t startFrame, float gain) {
  const std::size_t loopFrames = loop.Frames();
  if (loopFrames == 0) return;
  std::size_t frame = startFrame % loopFrames;
  // A note longer than the loop wraps more than once and adds onto itself.
  for (float s : note.samples) {
    loop.samples[frame] += gain * s;
    if (++frame == loopFrames) frame = 0;
  }
}

}  // namespace synth
