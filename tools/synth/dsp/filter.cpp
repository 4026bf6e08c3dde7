/*
 * Filters with one pole whose state carries from sample to sample, so each signal needs its own
 * instance.
 */
#include "dsp/filter.h"

#include <cmath>
#include <numbers>

#include "dsp/audio_buffer.h"

namespace synth {

LowPass::LowPass(double cutoffHz) {
  SetCutoff(cutoffHz);
}

void LowPass::SetCutoff(double cutoffHz) {
  // Leaves state_ alone, so the cutoff can sweep mid-signal.
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
}

float LowPass::Process(float input) {
  state_ += coefficient_ * (static_cast<double>(input) - state_);
  return static_cast<float>(state_);
}

}  // namespace synth
