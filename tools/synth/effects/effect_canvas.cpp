/*
 * Draws short effects by adding enveloped tones and noise bursts into one fixed-length buffer,
 * where overlapping parts sum. Each part has its own generator and filter state, and whatever
 * would fall past the end is dropped. Finishing moves the buffer out, so it has to be the last
 * call.
 */
#include "effects/effect_canvas.h"

#include <algorithm>
#include <cmath>

#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/mixing.h"

namespace synth {
namespace {

// A 60 dB fall is ten halvings.
constexpr double kHalvingsToSilence = 10.0;
constexpr double kAttackFadeSeconds = 0.002;
// Long notes are still ringing when the canvas ends; they die away over its last part.
constexpr double kTailFadeSeconds = 0.2;
// A 0.5 s clip fades over 0.1 s instead of 0.2 s, so the tail fade never takes more than a fifth
// of a clip.
constexpr double kTailFadeShare = 0.2;

}  // namespace

EffectCanvas::EffectCanvas(double seconds) {
  buffer_.samples.assign(FramesFor(seconds), 0.0f);
}

std::size_t EffectCanvas::SpanFrames(double start, double attack, double halfLife,
                                     double length) const {
  // With an attack of 0.002 and a half-life of 0.05 the part spans 0.502 s.
  const double ring = length > 0.0 ? length : attack + kHalvingsToSilence * halfLife;
  const std::size_t first = FramesFor(start);
  // Also keeps the unsigned subtraction below from wrapping round.
  if (first >= buffer_.Frames()) return 0;
  return std::min(FramesFor(ring), buffer_.Frames() - first);
}

void EffectCanvas::Add(const Tone& tone) {
  Oscillator oscillator(tone.waveform, tone.frequency);
  LowPass lowPass(tone.lowPassHz > 0.0 ? tone.lowPassHz : kSampleRate / 2.0);
  const std::size_t first = FramesFor(tone.start);
  const std::size_t span = SpanFrames(tone.start, tone.attack, tone.halfLife, 0.0);
  for (std::size_t i = 0; i < span; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (tone.endFrequency > 0.0) {
      // The lower bound avoids dividing by zero; with glideSeconds at 0 the end frequency is
      // reached on the second sample.
      const double progress = std::min(1.0, t / std::max(tone.glideSeconds, 1e-6));
      // Equal times give equal pitch ratios: a glide from 400 to 1600 Hz passes 800 Hz halfway.
      oscillator.SetFrequency(tone.frequency *
                              std::pow(tone.endFrequency / tone.frequency, progress));
    }
    float sample = oscillator.Next();
    if (tone.lowPassHz > 0.0) sample = lowPass.Process(sample);
    buffer_.samples[first + i] +=
        static_cast<float>(tone.amplitude * Strike(t, tone.attack, tone.halfLife)) * sample;
  }
}

void EffectCanvas::Add(const NoiseBurst& burst) {
  Noise noise(burst.seed);
  LowPass lowPass(burst.lowPassHz);
  HighPass highPass(burst.highPassHz);
  const std::size_t first = FramesFor(burst.start);
  const std::size_t span = SpanFrames(burst.start, burst.attack, burst.halfLife, burst.length);
  for (std::size_t i = 0; i < span; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (burst.lowPassEndHz > 0.0) {
      // Measured against the clipped span, so a burst cut short by the canvas sweeps faster.
      const double progress = static_cast<double>(i) / static_cast<double>(span);
      lowPass.SetCutoff(burst.lowPassHz * std::pow(burst.lowPassEndHz / burst.lowPassHz, progress));
    }
    const float sample = highPass.Process(lowPass.Process(noise.Next()));
    buffer_.samples[first + i] +=
        static_cast<float>(burst.amplitude * Strike(t, burst.attack, burst.halfLife)) * sample;
  }
}

AudioBuffer EffectCanvas::Finish(double peakDbfs) {
  FadeIn(buffer_, kAttackFadeSeconds);
  FadeOut(buffer_, std::min(kTailFadeSeconds, kTailFadeShare * buffer_.Seconds()));
  // Comes after the fades, which could otherwise lower the loudest sample and leave the peak under
  // the target.
  NormalisePeak(buffer_, peakDbfs);
  return std::move(buffer_);
}

}  // namespace synth
