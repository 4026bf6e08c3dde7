/*
 * Checks the sound building blocks, from note frequencies and envelopes up to a whole composed
 * loop, mostly with inputs whose result can be worked out by hand. Two helpers measure pitch from
 * the samples: counting zero crossings suits plain tones, while comparing the signal with a
 * shifted copy of itself also copes with overtones. Several expected values are counted in frames
 * and so depend on kSampleRate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dsp/echo.h"
#include "dsp/envelope.h"
#include "dsp/mixing.h"
#include "dsp/notes.h"
#include "dsp/oscillator.h"
#include "dsp/pluck.h"
#include "effects/effect_canvas.h"
#include "music/composer.h"

namespace synth {
namespace {

// Frequency from the strongest autocorrelation within 20 % of the expected period, refined
// between lags: tells a note that is out of tune, whatever its overtones.
double MeasuredPitch(const AudioBuffer& buffer, std::size_t begin, std::size_t end,
                     double expectedHz) {
  // In samples: 441 Hz at 44100 samples a second has a period of 100, so lags 80 to 121 are tried.
  const double period = kSampleRate / expectedHz;
  const auto low = static_cast<std::size_t>(period * 0.8);
  const auto high = static_cast<std::size_t>(period * 1.2) + 1;
  // Sums the products of samples lag apart, which is largest when the shifted copy lines up with
  // the original. Longer lags sum slightly fewer pairs, so the range should span many periods.
  auto correlation = [&](std::size_t lag) {
    double sum = 0.0;
    for (std::size_t i = begin; i + lag < end; ++i) {
      sum += static_cast<double>(buffer.samples[i]) * buffer.samples[i + lag];
    }
    return sum;
  };
  std::size_t best = low;
  for (std::size_t lag = low; lag <= high; ++lag) {
    if (correlation(lag) > correlation(best)) best = lag;
  }
  const double left = correlation(best - 1);
  const double mid = correlation(best);
  const double right = correlation(best + 1);
  // Puts a parabola through the three sums and takes its top. With 8, 10 and 9 the shift is 0.5 *
  // -1 / -3, about 0.17 towards the larger neighbour. Without it a whole lag at 880 Hz, where the
  // period is about 50 samples, would be a 2 % step, too coarse for the 0.5 % asked of Pluck.
  const double shift = 0.5 * (left - right) / (left - 2.0 * mid + right);
  return kSampleRate / (static_cast<double>(best) + shift);
}

// Frequency estimated from upward zero crossings between the given frames.
double MeasuredFrequency(const AudioBuffer& buffer, std::size_t begin, std::size_t end) {
  std::size_t first = 0;
  std::size_t last = 0;
  int crossings = 0;
  for (std::size_t i = begin + 1; i < end; ++i) {
    // Strict on one side only, so a sample of exactly zero counts as one crossing and not two.
    if (buffer.samples[i - 1] < 0.0f && buffer.samples[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  // One crossing bounds no full cycle, and the distance to divide by would be zero.
  if (crossings < 2) return 0.0;
  // N crossings enclose N - 1 cycles: crossings at 100, 200 and 300 give 2 * 44100 / 200 = 441 Hz.
  return (crossings - 1) * static_cast<double>(kSampleRate) / static_cast<double>(last - first);
}

TEST(Notes, EqualTemperamentAroundA440) {
  EXPECT_DOUBLE_EQ(NoteFrequency(kA4), 440.0);
  EXPECT_DOUBLE_EQ(NoteFrequency(kA4 + kOctave), 880.0);
  // Nine semitones below A4: 440 * 2^(-9/12).
  EXPECT_NEAR(NoteFrequency(kC4), 261.6256, 1e-3);
}

TEST(Envelope, AdsrRisesHoldsAndReleasesToZero) {
  const Adsr adsr(0.1, 0.1, 0.5, 0.2);
  EXPECT_DOUBLE_EQ(adsr.At(-0.01, 1.0), 0.0);
  EXPECT_NEAR(adsr.At(0.05, 1.0), 0.5, 1e-9);
  EXPECT_NEAR(adsr.At(0.1, 1.0), 1.0, 1e-9);
  EXPECT_NEAR(adsr.At(0.5, 1.0), 0.5, 1e-9);
  // Halfway through the 0.2 s release that starts at 1.0, so half of the sustain level 0.5 is
  // left.
  EXPECT_NEAR(adsr.At(1.1, 1.0), 0.25, 1e-9);
  EXPECT_NEAR(adsr.At(1.2, 1.0), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(adsr.At(1.3, 1.0), 0.0);
  EXPECT_DOUBLE_EQ(adsr.Length(1.0), 1.2);
  // Released during the attack: falls from where it got to, without a jump.
  EXPECT_NEAR(adsr.At(0.05, 0.05), 0.5, 1e-9);
}

TEST(Envelope, StrikeHalvesEveryHalfLife) {
  EXPECT_DOUBLE_EQ(Strike(-1.0, 0.01, 0.1), 0.0);
  EXPECT_NEAR(Strike(0.005, 0.01, 0.1), 0.5, 1e-9);
  // The decay is counted from the end of the 0.01 s attack, so 0.11 is one half-life in and 0.21
  // is two.
  EXPECT_NEAR(Strike(0.11, 0.01, 0.1), 0.5, 1e-9);
  EXPECT_NEAR(Strike(0.21, 0.01, 0.1), 0.25, 1e-9);
}

TEST(Oscillator, SineKeepsItsPitch) {
  Oscillator sine(Waveform::kSine, 441.0);
  AudioBuffer buffer;
  for (int i = 0; i < kSampleRate; ++i) buffer.samples.push_back(sine.Next());
  EXPECT_NEAR(MeasuredFrequency(buffer, 0, buffer.Frames()), 441.0, 0.5);
}

TEST(Oscillator, NoiseIsRepeatableAndInRange) {
  Noise a(7);
  Noise b(7);
  Noise c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_LE(std::abs(x), 1.0f);
    // Once a difference is found the short circuit stops drawing from c; one difference is all the
    // test needs.
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(Mixing, FadesReachExactSilenceAtTheEdges) {
  AudioBuffer buffer;
  buffer.samples.assign(1000, 1.0f);
  FadeIn(buffer, 0.001);
  FadeOut(buffer, 0.001);
  EXPECT_FLOAT_EQ(buffer.samples.front(), 0.0f);
  EXPECT_FLOAT_EQ(buffer.samples.back(), 0.0f);
  EXPECT_FLOAT_EQ(buffer.samples[500], 1.0f);
  // A fade of 0.001 s covers about 44 samples, so this walks the fade-in, while sample 500 above
  // lies outside both fades.
  for (std::size_t i = 1; i < 44; ++i) EXPECT_LE(buffer.samples[i - 1], buffer.samples[i]);
}

TEST(Mixing, NormaliseSetsPeakAndLeavesSilenceAlone) {
  AudioBuffer buffer;
  buffer.samples = {0.1f, -0.4f, 0.2f};
  NormalisePeak(buffer, -6.0);
  EXPECT_NEAR(Peak(buffer), std::pow(10.0, -6.0 / 20.0), 1e-6);
  // The ratio between samples must survive, which shows that a single gain was applied to them
  // all.
  EXPECT_NEAR(buffer.samples[0] / buffer.samples[1], -0.25f, 1e-6);
  AudioBuffer silence;
  silence.samples.assign(10, 0.0f);
  // The peak is zero here, so a gain computed as target over peak would have no finite value.
  NormalisePeak(silence, -3.0);
  EXPECT_EQ(Peak(silence), 0.0f);
}

TEST(Mixing, RmsAndDcRemoval) {
  AudioBuffer buffer;
  buffer.samples = {1.5f, 0.5f, 1.5f, 0.5f};
  // The mean is 1.0, which leaves samples of 0.5 and -0.5 and hence an RMS of 0.5.
  RemoveDcOffset(buffer);
  EXPECT_FLOAT_EQ(buffer.samples[0], 0.5f);
  EXPECT_FLOAT_EQ(buffer.samples[1], -0.5f);
  EXPECT_FLOAT_EQ(Rms(buffer), 0.5f);
  EXPECT_EQ(Rms(AudioBuffer{}), 0.0f);
}

TEST(Mixing, LoopedMixWrapsPastTheEnd) {
  AudioBuffer loop;
  loop.samples.assign(4, 0.0f);
  AudioBuffer note;
  note.samples = {1.0f, 2.0f, 3.0f};
  // 6 wraps to 6 - 4 = 2, so the halved note 0.5, 1.0, 1.5 lands on frames 2, 3 and 0.
  MixLooped(loop, note, 6, 0.5f);  // starts at frame 2 of the loop
  EXPECT_EQ(loop.samples, (std::vector<float>{1.5f, 0.0f, 0.5f, 1.0f}));
}

TEST(Echo, RepeatsAtTheDelayAndWrapsRoundTheLoop) {
  // Twenty delays round the loop: what comes back to the impulse itself is negligible.
  AudioBuffer loop;
  loop.samples.assign(4000, 0.0f);
  loop.samples[3900] = 1.0f;
  // A damping cutoff far above the band keeps the repeats almost unfiltered.
  AddLoopedEcho(loop, 200.0 / kSampleRate, 0.5f, 1.0f, 1e7);
  EXPECT_NEAR(loop.samples[3900], 1.0f, 1e-4);
  // 3900 + 200 = 4100, which is frame 100 of a 4000-frame loop.
  EXPECT_NEAR(loop.samples[100], 1.0f, 1e-3);  // first repeat, wrapped to the top
  EXPECT_NEAR(loop.samples[300], 0.5f, 1e-3);  // second repeat
  EXPECT_NEAR(loop.samples[500], 0.25f, 1e-3);
  EXPECT_NEAR(loop.samples[50], 0.0f, 1e-3);
}

TEST(Echo, LoopOfWholeDelaysFeedsBackIntoItself) {
  // Five delays fit the loop exactly, so in endless repetition the impulse hears itself again.
  AudioBuffer loop;
  loop.samples.assign(1000, 0.0f);
  loop.samples[900] = 1.0f;
  AddLoopedEcho(loop, 200.0 / kSampleRate, 0.5f, 1.0f, 1e7);
  // The fifth repeat falls back on frame 900 at 0.5^4 = 1/16, and each further trip round the loop
  // adds 1/32 of the one before. The series sums to about 0.0645 on top of the impulse.
  EXPECT_NEAR(loop.samples[900], 1.0f + 1.0f / 16.0f / (1.0f - 1.0f / 32.0f), 1e-3);
}

TEST(Pluck, SoundsAtItsPitchAndDiesAway) {
  for (double frequency : {220.0, 440.0, 880.0}) {
    const AudioBuffer note = Pluck({.frequency = frequency, .seconds = 1.0, .seed = 3});
    // Skips the first 2000 frames, where the note has just been struck. The tolerance of 0.5 % is
    // far below a semitone, which is about 6 %.
    EXPECT_NEAR(MeasuredPitch(note, 2000, 12000, frequency) / frequency, 1.0, 0.005) << frequency;
    EXPECT_LE(Peak(note), 1.0f);
    EXPECT_FLOAT_EQ(note.samples.back(), 0.0f);
  }
}

TEST(EffectCanvas, FinishedClipStartsAndEndsSilentAtTheAskedPeak) {
  EffectCanvas canvas(0.3);
  // With a half-life of 1 s the tone is still at about 0.81 of its level when the 0.3 s clip ends,
  // so the silent last sample has to come from Finish.
  canvas.Add(Tone{.frequency = 500.0, .attack = 0.0, .halfLife = 1.0});
  canvas.Add(NoiseBurst{.start = 0.1, .amplitude = 0.5});
  const AudioBuffer clip = canvas.Finish(-6.0);
  EXPECT_EQ(clip.Frames(), FramesFor(0.3));
  EXPECT_NEAR(20.0 * std::log10(Peak(clip)), -6.0, 1e-3);
  EXPECT_FLOAT_EQ(clip.samples.front(), 0.0f);
  EXPECT_FLOAT_EQ(clip.samples.back(), 0.0f);
}

TEST(EffectCanvas, ToneGlidesToItsEndFrequency) {
  EffectCanvas canvas(1.0);
  canvas.Add(
      Tone{.frequency = 200.0, .endFrequency = 400.0, .glideSeconds = 0.2, .halfLife = 10.0});
  const AudioBuffer clip = canvas.Finish(-3.0);
  // Measured after the 0.2 s glide is over and well before the end of the clip.
  EXPECT_NEAR(MeasuredFrequency(clip, FramesFor(0.3), FramesFor(0.7)), 400.0, 2.0);
}

TEST(Composer, LoopIsExactlyItsBarsLong) {
  Song song;
  song.bpm = 120.0;  // two-second bars
  // Two bars of 4 * 60 / 120 = 2 s make the 4 s expected below.
  song.bars = {{48, ChordQuality::kMajor}, {53, ChordQuality::kMinor7}};
  song.arpeggio = {0, 1, 2, -1};
  const AudioBuffer loop = ComposeLoop(song);
  EXPECT_EQ(loop.Frames(), FramesFor(4.0));
  EXPECT_NEAR(20.0 * std::log10(Peak(loop)), kMusicPeakDbfs, 1e-3);
}

}  // namespace
}  // namespace synth
