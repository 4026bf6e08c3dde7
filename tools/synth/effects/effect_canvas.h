#pragma once

#include <cstdint>

#include "dsp/audio_buffer.h"
#include "dsp/oscillator.h"

namespace synth {

// One struck or swept partial. Frequencies glide exponentially from frequency to endFrequency
// over glideSeconds (no glide when endFrequency is 0).
struct Tone {
  double start = 0.0;
  double frequency = 440.0;
  double endFrequency = 0.0;
  double glideSeconds = 0.0;
  Waveform waveform = Waveform::kSine;
  double amplitude = 1.0;
  double attack = 0.002;
  double halfLife = 0.05;
  double lowPassHz = 0.0;  // 0 leaves the tone unfiltered
};

// A burst of filtered noise: breath, scrape or the bright edge of a click. The low-pass cutoff
// glides to lowPassEndHz over the burst when that is set.
struct NoiseBurst {
  double start = 0.0;
  double amplitude = 1.0;
  double attack = 0.001;
  double halfLife = 0.01;
  double lowPassHz = 8000.0;
  double lowPassEndHz = 0.0;
  double highPassHz = 200.0;
  double length = 0.0;  // 0 rings until the decay is inaudible
  std::uint32_t seed = 1;
};

// A mono sheet that short effects are drawn on, finished into a clip ready to write.
class EffectCanvas {
 public:
  explicit EffectCanvas(double seconds);

  void Add(const Tone& tone);
  void Add(const NoiseBurst& burst);
  // Fades both ends to silence and sets its peak level (dBFS).
  AudioBuffer Finish(double peakDbfs);

 private:
  // Frames from start until the envelope has fallen by 60 dB, clipped to the canvas.
  std::size_t SpanFrames(double start, double attack, double halfLife, double length) const;

  AudioBuffer buffer_;
};

}  // namespace synth
