#pragma once

namespace synth {

// One-pole low-pass: gentle 6 dB/octave roll-off, enough to round off bright oscillators.
class LowPass {
 public:
  explicit LowPass(double cutoffHz);

  void SetCutoff(double cutoffHz);
  float Process(float input);

 private:
  double coefficient_ = 0.0;
  double state_ = 0.0;
};

// One-pole high-pass: the input minus its low-passed part; takes out rumble and DC.
class HighPass {
 public:
  explicit HighPass(double cutoffHz) : lowPass_(cutoffHz) {}

  void SetCutoff(double cutoffHz) { lowPass_.SetCutoff(cutoffHz); }
  float Process(float input) { return input - lowPass_.Process(input); }

 private:
  LowPass lowPass_;
};

}  // namespace synth
