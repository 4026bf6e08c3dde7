#pragma once

#include <cstdint>

namespace synth {

enum class Waveform { kSine, kTriangle };

// A phase-accumulating oscillator; the frequency may change between samples (pitch sweeps).
class Oscillator {
 public:
  Oscillator(Waveform waveform, double frequencyHz, double startPhase = 0.0);

  void SetFrequency(double frequencyHz) { frequencyHz_ = frequencyHz; }
  // The next sample in -1..1; phaseOffset (in cycles) allows phase modulation.
  float Next(double phaseOffset = 0.0);

 private:
  Waveform waveform_;
  double frequencyHz_;
  double phase_;  // in cycles, 0..1
};

// Deterministic white noise in -1..1 (xorshift), so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);

  float Next();
  // A uniform value in 0..1, for recipes that pick random details.
  double NextUnit();

 private:
  std::uint32_t state_;
};

}  // namespace synth
