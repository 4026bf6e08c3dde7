/*
 * Generates raw signals one sample per call. Oscillators and noise sources each carry their own
 * state, so equal constructor arguments and call sequences repeat the same output.
 */
#include "dsp/oscillator.h"

#include <cmath>
#include <numbers>

#include "dsp/audio_buffer.h"

namespace synth {

Oscillator::Oscillator(Waveform waveform, double frequencyHz, double startPhase)
    : waveform_(waveform), frequencyHz_(frequencyHz), phase_(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double phaseOffset) {
  double p = phase_ + phaseOffset;
  p -= std::floor(p);
  // Advances after p is taken, so the first sample sits at the start phase and a new frequency
  // bends the pitch without a phase jump.
  phase_ += frequencyHz_ / kSampleRate;
  phase_ -= std::floor(phase_);
  switch (waveform_) {
    case Waveform::kSine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Waveform::kTriangle:
      // In phase with the sine: rises through 0 at the start of the cycle.
      if (p < 0.25) return static_cast<float>(4.0 * p);
      if (p < 0.75) return static_cast<float>(2.0 - 4.0 * p);
      return static_cast<float>(4.0 * p - 4.0);
  }
  return 0.0f;
}

// Xorshift never leaves zero, so a zero seed is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

float Noise::Next() {
  return static_cast<float>(NextUnit() * 2.0 - 1.0);
}

double Noise::NextUnit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 4294967296.0;
}

}  // namespace synth
