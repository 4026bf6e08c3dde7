/*
 * Draws the sound effects from code: a recipe layers tones and noise bursts on a canvas of a given
 * length in seconds, and Finish turns that into the buffer. FindEffectRecipe leads from a
 * catalogue name to the drawing function and the parameters it accepts. Each parameter is read
 * with a fallback, so a recipe also works with an empty set. The variant shifts the pitch and,
 * where noise or chance is used, picks the seed, so a clip depends only on its parameters and its
 * variant. Helpers such as AddBell and AddPluckedNote add to the caller's canvas and are shared
 * between recipes.
 */
#include "catalogue/effect_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dsp/notes.h"
#include "dsp/oscillator.h"
#include "effects/effect_canvas.h"

namespace synth {
namespace {

// Turns a distance in semitones into a frequency factor: 0 gives 1, 12 gives 2 and -0.6 gives
// about 0.966.
double Ratio(double semitones) {
  return std::exp2(semitones / 12.0);
}

// Every clip of a group gets its own noise, so variants differ in grain as well as pitch.
std::uint32_t SeedFor(int variant, std::uint32_t salt) {
  // The unsigned arithmetic wraps around at 32 bits, which is well defined. The salt separates the
  // noise layers of all recipes, so a new layer needs a salt of its own; neighbouring variants of
  // one salt lie 40503 apart.
  return salt * 2654435761u + static_cast<std::uint32_t>(variant) * 40503u + 1u;
}

// Small pitch offsets for the clips of a group: 0, a little lower, a little higher, ...
double VariantSemitones(int variant) {
  constexpr std::array<double, 4> kOffsets = {0.0, -0.6, 0.6, -1.1};
  // The offsets repeat after four clips, so variant 4 has the pitch of variant 0. Layers of noise
  // still differ through their seeds, but a recipe without noise, such as Bell, draws the same
  // clip for both. The variant must not be negative.
  return kOffsets[static_cast<std::size_t>(variant) % kOffsets.size()];
}

// A short, bright UI click: a noise tick over a falling ping, with optional low body.
AudioBuffer Click(const RecipeParams& params, int variant) {
  // The catalogue's offset and the variant's offset are added before the conversion: 2 and -0.6
  // make 1.4 semitones, a factor of about 1.084. Only the tones follow p; the noise keeps its
  // fixed band, here and in the other recipes tuned by semitones.
  const double p = Ratio(params.Get("semitones", 0.0) + VariantSemitones(variant));
  // Scales the low tone alone: the fallback of 0.5 gives it an amplitude of 0.2, and 0 removes it.
  const double body = params.Get("body", 0.5);
  EffectCanvas canvas(0.12);
  canvas.Add(NoiseBurst{.amplitude = 0.5,
                        .attack = 0.0005,
                        .halfLife = 0.003,
                        .lowPassHz = 9000.0,
                        .highPassHz = 1500.0,
                        .seed = SeedFor(variant, 11)});
  // Both ends of the glide are multiplied by p, so a variant moves the whole sweep and keeps its
  // interval.
  canvas.Add(Tone{.frequency = 1700.0 * p,
                  .endFrequency = 1250.0 * p,
                  .glideSeconds = 0.012,
                  .amplitude = 0.45,
                  .attack = 0.0008,
                  .halfLife = 0.007});
  canvas.Add(
      Tone{.frequency = 520.0 * p, .amplitude = 0.4 * body, .attack = 0.001, .halfLife = 0.012});
  return canvas.Finish(-6.0);
}

// A push switch: a firm press click with a low thud, then a lighter release click.
AudioBuffer Switch(const RecipeParams& params, int variant) {
  const double p = Ratio(params.Get("semitones", 0.0) + VariantSemitones(variant));
  EffectCanvas canvas(0.22);
  canvas.Add(NoiseBurst{.amplitude = 0.55,
                        .attack = 0.0005,
                        .halfLife = 0.0035,
                        .lowPassHz = 8000.0,
                        .highPassHz = 1800.0,
                        .seed = SeedFor(variant, 21)});
  canvas.Add(Tone{.frequency = 2300.0 * p, .amplitude = 0.3, .attack = 0.0005, .halfLife = 0.005});
  // This thud has by far the longest half-life of the press layers, so it carries the weight of
  // the sound after the click itself is gone.
  canvas.Add(Tone{.frequency = 240.0 * p,
                  .endFrequency = 190.0 * p,
                  .glideSeconds = 0.03,
                  .amplitude = 0.6,
                  .attack = 0.001,
                  .halfLife = 0.02});
  // The release starts 65 ms after the press. Its noise has a separate salt, or it would repeat
  // the grain of the press; the tone with it must keep the same start for the two to be heard as
  // one click.
  canvas.Add(NoiseBurst{.start = 0.065,
                        .amplitude = 0.3,
                        .attack = 0.0005,
                        .halfLife = 0.0025,
                        .lowPassHz = 10000.0,
                        .highPassHz = 2500.0,
                        .seed = SeedFor(variant, 22)});
  canvas.Add(Tone{.start = 0.065,
                  .frequency = 3100.0 * p,
                  .amplitude = 0.2,
                  .attack = 0.0005,
                  .halfLife = 0.004});
  return canvas.Finish(-5.0);
}

// A small struck bell: a few inharmonic partials, the high ones dying first, over a soft hum.
void AddBell(EffectCanvas& canvas, double start, double frequency, double amplitude,
             double halfLife) {
  // All three values are factors applied to what the caller passes: ratio to the frequency, level
  // to the amplitude and life to the half-life.
  struct Partial {
    double ratio;
    double level;
    double life;
  };
  // The partial at 1.0 is the pitch that is asked for, and the one at 0.5 is the hum an octave
  // below. With a half-life of 0.3 s the hum fades at 0.42 s and the top partial at 0.054 s, so
  // the sound darkens as it rings.
  constexpr std::array<Partial, 5> kPartials = {
      {{0.5, 0.15, 1.4}, {1.0, 1.0, 1.0}, {2.0, 0.3, 0.7}, {2.76, 0.22, 0.35}, {5.4, 0.08, 0.18}}};
  for (const Partial& partial : kPartials) {
    canvas.Add(Tone{.start = start,
                    .frequency = frequency * partial.ratio,
                    .amplitude = amplitude * partial.level,
                    .attack = 0.003,
                    .halfLife = halfLife * partial.life});
  }
}

AudioBuffer Bell(const RecipeParams& params, int variant) {
  // A note counts in semitones, so the variant's offset is simply added and NoteFrequency does the
  // conversion that Ratio does elsewhere. Fractions are fine, since the sum stays a double.
  const double note = params.Get("note", kG4 + kOctave) + VariantSemitones(variant);
  EffectCanvas canvas(2.0);
  AddBell(canvas, 0.0, NoteFrequency(note), 1.0, 0.3);
  return canvas.Finish(-8.0);
}

// A warm plucked note: a triangle rounded by a low-pass with a quieter sine an octave up.
void AddPluckedNote(EffectCanvas& canvas, double start, double frequency, double amplitude,
                    double halfLife) {
  canvas.Add(Tone{.start = start,
                  .frequency = frequency,
                  .waveform = Waveform::kTriangle,
                  .amplitude = amplitude,
                  .attack = 0.004,
                  .halfLife = halfLife,
                  .lowPassHz = 3500.0});
  // The octave has 0.3 of the level and 0.6 of the half-life, so the brightness goes first and the
  // main note is left ringing.
  canvas.Add(Tone{.start = start,
                  .frequency = 2.0 * frequency,
                  .amplitude = 0.3 * amplitude,
                  .attack = 0.004,
                  .halfLife = 0.6 * halfLife});
}

// The completion fanfare: a quick rising major arpeggio landing on a ringing chord.
AudioBuffer Fanfare(const RecipeParams& params, int variant) {
  const double root = params.Get("note", kC4 + kOctave) + VariantSemitones(variant);
  // Root, major third, fifth and octave, in semitones above the root.
  constexpr std::array<int, 4> kArpeggio = {0, 4, 7, 12};
  constexpr double kStep = 0.11;
  EffectCanvas canvas(2.2);
  for (std::size_t i = 0; i < kArpeggio.size(); ++i) {
    AddPluckedNote(canvas, kStep * static_cast<double>(i), NoteFrequency(root + kArpeggio[i]), 0.8,
                   0.22);
  }
  // The chord falls one step after the last arpeggio note: the notes start at 0, 0.11, 0.22 and
  // 0.33 s, the chord at 0.44 s. A longer arpeggio delays the chord and leaves it less of the 2.2
  // s canvas to ring in.
  const double chordStart = kStep * static_cast<double>(kArpeggio.size());
  // The same major chord as the arpeggio, an octave higher; the root below it is added separately
  // with a little more weight.
  for (int interval : {12, 16, 19, 24}) {
    AddPluckedNote(canvas, chordStart, NoteFrequency(root + interval), 0.45, 0.45);
  }
  AddPluckedNote(canvas, chordStart, NoteFrequency(root), 0.5, 0.5);
  AddBell(canvas, chordStart, NoteFrequency(root + 24), 0.2, 0.35);
  return canvas.Finish(-3.0);
}

// Picking a piece up: a soft wooden pop, its pitch flicking upward.
AudioBuffer PiecePickUp(const RecipeParams& params, int variant) {
  const double p = Ratio(params.Get("semitones", 0.0) + VariantSemitones(variant));
  EffectCanvas canvas(0.15);
  // The sweep is over after 25 ms, while the tone is still loud enough for the rise to be heard.
  canvas.Add(Tone{.frequency = 420.0 * p,
                  .endFrequency = 780.0 * p,
                  .glideSeconds = 0.025,
                  .amplitude = 0.8,
                  .attack = 0.0015,
                  .halfLife = 0.016});
  canvas.Add(Tone{.frequency = 1250.0 * p, .amplitude = 0.25, .attack = 0.001, .halfLife = 0.006});
  canvas.Add(NoiseBurst{.amplitude = 0.25,
                        .attack = 0.0008,
                        .halfLife = 0.003,
                        .lowPassHz = 6000.0,
                        .highPassHz = 800.0,
                        .seed = SeedFor(variant, 31)});
  return canvas.Finish(-5.0);
}

// A capture: a solid knock (falling thump and a sharp contact) with a short tonal ring.
AudioBuffer PieceCapture(const RecipeParams& params, int variant) {
  const double p = Ratio(params.Get("semitones", 0.0) + VariantSemitones(variant));
  EffectCanvas canvas(0.45);
  canvas.Add(Tone{.frequency = 190.0 * p,
                  .endFrequency = 140.0 * p,
                  .glideSeconds = 0.05,
                  .amplitude = 1.0,
                  .attack = 0.001,
                  .halfLife = 0.04});
  // The ring sits on G4 with a quieter octave above it. Both are multiplied by p, so they stay an
  // octave apart and are exactly on G4 only when the offsets add up to 0.
  canvas.Add(Tone{.frequency = NoteFrequency(kG4) * p,
                  .waveform = Waveform::kTriangle,
                  .amplitude = 0.35,
                  .attack = 0.002,
                  .halfLife = 0.085,
                  .lowPassHz = 1500.0});
  canvas.Add(Tone{.frequency = 2.0 * NoteFrequency(kG4) * p,
                  .amplitude = 0.15,
                  .attack = 0.002,
                  .halfLife = 0.05});
  canvas.Add(Tone{.frequency = 930.0 * p, .amplitude = 0.25, .attack = 0.001, .halfLife = 0.015});
  canvas.Add(NoiseBurst{.amplitude = 0.6,
                        .attack = 0.0005,
                        .halfLife = 0.005,
                        .lowPassHz = 5000.0,
                        .highPassHz = 300.0,
                        .seed = SeedFor(variant, 41)});
  return canvas.Finish(-3.0);
}

// A piece sliding back to its cell: a swelling brush of noise that ends in a gentle tick.
AudioBuffer PieceReturn(const RecipeParams& params, int variant) {
  const double p = Ratio(params.Get("semitones", 0.0) + VariantSemitones(variant));
  constexpr double kSlide = 0.12;
  EffectCanvas canvas(0.3);
  // The attack lasts as long as the slide, so the noise peaks at the moment the tick layers below
  // begin; kSlide ties them together. The length of 0.2 s leaves 0.08 s after the peak, more than
  // six half-lives for the fade.
  canvas.Add(NoiseBurst{.amplitude = 0.35,
                        .attack = kSlide,
                        .halfLife = 0.012,
                        .lowPassHz = 700.0,
                        .lowPassEndHz = 3500.0,
                        .highPassHz = 250.0,
                        .length = 0.2,
                        .seed = SeedFor(variant, 51)});
  canvas.Add(Tone{.start = kSlide,
                  .frequency = 900.0 * p,
                  .endFrequency = 700.0 * p,
                  .glideSeconds = 0.02,
                  .amplitude = 0.45,
                  .attack = 0.001,
                  .halfLife = 0.012});
  canvas.Add(Tone{.start = kSlide,
                  .frequency = 300.0 * p,
                  .amplitude = 0.3,
                  .attack = 0.002,
                  .halfLife = 0.03});
  canvas.Add(NoiseBurst{.start = kSlide,
                        .amplitude = 0.2,
                        .attack = 0.0008,
                        .halfLife = 0.003,
                        .lowPassHz = 8000.0,
                        .highPassHz = 1500.0,
                        .seed = SeedFor(variant, 52)});
  return canvas.Finish(-6.0);
}

// Notes of a major pentatonic scale, counted upward from the root.
double PentatonicStep(double root, int step) {
  constexpr std::array<int, 5> kScale = {0, 2, 4, 7, 9};
  // Five steps make an octave: step 7 is one octave and scale entry 2, so root + 12 + 4. The step
  // must not be negative, as the index is cast to an unsigned type.
  const int octave = step / static_cast<int>(kScale.size());
  return root + kOctave * octave + kScale[static_cast<std::size_t>(step) % kScale.size()];
}

// A magical ring: a glittering flurry climbing a pentatonic scale over a swelling chord.
AudioBuffer Sparkle(const RecipeParams& params, int variant) {
  const double root = params.Get("note", kC4 + 2 * kOctave) + VariantSemitones(variant);
  // One seeded stream serves all glints, and each takes two values from it: first for its start,
  // then for its step. An extra draw in the loop would change every glint after it.
  Noise chance(SeedFor(variant, 61));
  EffectCanvas canvas(2.6);
  constexpr int kGlints = 14;
  for (int i = 0; i < kGlints; ++i) {
    const double start = 0.065 * i + 0.02 * chance.NextUnit();
    // Integer division lifts the base by one step every second glint, from 0 up to 6 for the last
    // one. The random part is cut to a whole step, so the line climbs without being a plain scale.
    const int step = i / 2 + static_cast<int>(chance.NextUnit() * 3.0);
    const double frequency = NoteFrequency(PentatonicStep(root, step));
    canvas.Add(Tone{.start = start,
                    .frequency = frequency,
                    .amplitude = 0.35,
                    .attack = 0.002,
                    .halfLife = 0.14});
    canvas.Add(Tone{.start = start,
                    .frequency = 2.0 * frequency,
                    .amplitude = 0.1,
                    .attack = 0.002,
                    .halfLife = 0.07});
  }
  // The chord lies an octave below the root of the flurry and takes 0.35 s to rise, so the first
  // glints are heard before it.
  for (int interval : {0, 4, 7, 12}) {
    canvas.Add(Tone{.frequency = NoteFrequency(root + interval - kOctave),
                    .amplitude = 0.22,
                    .attack = 0.35,
                    .halfLife = 0.5});
  }
  canvas.Add(NoiseBurst{.amplitude = 0.06,
                        .attack = 0.25,
                        .halfLife = 0.25,
                        .lowPassHz = 14000.0,
                        .highPassHz = 6000.0,
                        .seed = SeedFor(variant, 62)});
  return canvas.Finish(-5.0);
}

// One bright coin tick: a high ping with a glassy overtone.
void AddCoinTick(EffectCanvas& canvas, double start, double frequency, double amplitude) {
  canvas.Add(Tone{.start = start,
                  .frequency = frequency,
                  .amplitude = amplitude,
                  .attack = 0.0008,
                  .halfLife = 0.02});
  // The factor 2.4 is not a whole number, so the overtone stands apart from the ping instead of
  // blending in as a harmonic, and it fades twice as fast.
  canvas.Add(Tone{.start = start,
                  .frequency = 2.4 * frequency,
                  .amplitude = 0.3 * amplitude,
                  .attack = 0.0008,
                  .halfLife = 0.01});
}

// A stream of coin ticks for a running count, at a steady rate with a little pitch play.
AudioBuffer CoinStream(const RecipeParams& params, int variant) {
  // The limits bound the work whatever the catalogue asks for: 30 s at a rate of 40 makes 1199
  // ticks at most.
  const double seconds = std::clamp(params.Get("seconds", 10.0), 0.5, 30.0);
  const double rate = std::clamp(params.Get("rate", 12.0), 1.0, 40.0);
  const double note = params.Get("note", kC4 + 3 * kOctave) + VariantSemitones(variant);
  constexpr std::array<int, 4> kSteps = {0, 4, 7, 4};
  Noise jitter(SeedFor(variant, 71));
  EffectCanvas canvas(seconds);
  // One tick fewer than would fit leaves the end free for the last one to fade: 10 s at a rate of
  // 12 gives 119. For 0.5 s at a rate of 1 the result is -1 and the loop does not run.
  const auto ticks = static_cast<int>(seconds * rate) - 1;
  for (int i = 0; i < ticks; ++i) {
    // The random delay is scaled to a fifth of the spacing, which loosens the rhythm but keeps the
    // average rate. The loudness below takes the second value of the stream for each tick.
    const double start = (i + 0.2 * jitter.NextUnit()) / rate;
    const double pitch = note + kSteps[static_cast<std::size_t>(i) % kSteps.size()];
    AddCoinTick(canvas, start, NoteFrequency(pitch), 0.8 + 0.2 * jitter.NextUnit());
  }
  return canvas.Finish(-8.0);
}

// An achievement: a rising fourth that opens into a warm chord with a bell on top.
AudioBuffer Achievement(const RecipeParams& params, int variant) {
  const double root = params.Get("note", kC4 + kOctave) + VariantSemitones(variant);
  EffectCanvas canvas(2.0);
  // The first note is five semitones under the root, which makes the rising fourth. The two notes
  // and the chord start 0.13 s apart, at 0, 0.13 and 0.26 s.
  AddPluckedNote(canvas, 0.0, NoteFrequency(root - 5), 0.7, 0.15);
  AddPluckedNote(canvas, 0.13, NoteFrequency(root), 0.7, 0.2);
  for (int interval : {-12, 0, 4, 7}) {
    AddPluckedNote(canvas, 0.26, NoteFrequency(root + interval), 0.4, 0.5);
  }
  AddBell(canvas, 0.26, NoteFrequency(root + 12), 0.35, 0.4);
  // 31 semitones are two octaves and a fifth above the root, so this faint tick belongs to the
  // chord.
  AddCoinTick(canvas, 0.4, NoteFrequency(root + 31), 0.15);
  return canvas.Finish(-4.0);
}

}  // namespace

const EffectRecipe* FindEffectRecipe(std::string_view name) {
  // The table is built on first use and then stays unchanged, so the pointers handed out remain
  // valid for the jobs that keep them. The listed parameters must match the names a function reads
  // with Get: the catalogue reader refuses any other, so a name left out here could never be set.
  static const std::vector<EffectRecipe> kRecipes = {
      {"click", {"semitones", "body"}, &Click},
      {"switch", {"semitones"}, &Switch},
      {"bell", {"note"}, &Bell},
      {"fanfare", {"note"}, &Fanfare},
      {"piece_pick_up", {"semitones"}, &PiecePickUp},
      {"piece_capture", {"semitones"}, &PieceCapture},
      {"piece_return", {"semitones"}, &PieceReturn},
      {"sparkle", {"note"}, &Sparkle},
      {"coin_stream", {"seconds", "rate", "note"}, &CoinStream},
      {"achievement", {"note"}, &Achievement},
  };
  // The name must match exactly. The silent recipe is not in the table, so looking it up gives
  // nullptr like an unknown name.
  const auto it = std::find_if(kRecipes.begin(), kRecipes.end(),
                               [name](const EffectRecipe& recipe) { return recipe.name == name; });
  return it == kRecipes.end() ? nullptr : &*it;
}

}  // namespace synth
