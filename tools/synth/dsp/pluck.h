#pragma once

#include <cstdint>

#include "dsp/audio_buffer.h"

namespace synth {

struct PluckSettings {
  double frequency = 440.0;
  double seconds = 1.0;
  // 0..1: how much of the noise burst's top end starts in the string; low values sound soft.
  double brightness = 0.5;
  // Fraction kept per trip round the string; closer to 1 rings longer.
  double sustain = 0.996;
  std::uint32_t seed = 1;
};

// A plucked string (Karplus-Strong): a filtered noise burst circulating in a tuned delay line.
// Every note starts at full scale and ends with a short fade, so it mixes anywhere without a click.
AudioBuffer Pluck(const PluckSettings& settings);

}  // namespace synth
