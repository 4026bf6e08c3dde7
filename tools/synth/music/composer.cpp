/*
 * Renders a song description into one seamless loop. The pad, bass, arpeggio and bell layers are
 * mixed in turn into a buffer as long as the song, and notes that ring past its end wrap to the
 * start. Echo, offset removal and peak levelling then run over the whole mix. One seeded random
 * source passes from the arpeggio to the bells, so the order of those two layers affects the
 * result.
 */
#include "music/composer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/echo.h"
#include "dsp/envelope.h"
#include "dsp/filter.h"
#include "dsp/mixing.h"
#include "dsp/notes.h"
#include "dsp/oscillator.h"
#include "dsp/pluck.h"

namespace synth {
namespace {

// Voicing windows (MIDI notes, lowest included): close chords in the middle, bass below.
constexpr int kPadLow = 55;
// Each window spans one octave up from its low note, so bass roots land in 40..51.
constexpr int kBassLow = 40;
constexpr int kBellLow = 72;

// The two voices are shifted in opposite directions, so at 220 Hz they beat about 1.3 times a
// second.
constexpr double kPadDetune = 0.003;
constexpr double kPadCutoffHz = 1400.0;
constexpr double kPluckSeconds = 2.2;
constexpr double kBellSeconds = 3.0;

std::vector<int> Intervals(ChordQuality quality) {
  switch (quality) {
    case ChordQuality::kMajor:
      return {0, 4, 7};
    case ChordQuality::kMinor:
      return {0, 3, 7};
    case ChordQuality::kMajor7:
      return {0, 4, 7, 11};
    case ChordQuality::kMinor7:
      return {0, 3, 7, 10};
    case ChordQuality::kSus2:
      return {0, 2, 7};
    case ChordQuality::kAdd9:
      return {0, 4, 7, 14};
  }
  // A value outside the enum falls back to the root alone, so a voicing is never empty and the pad
  // can divide by its size.
  return {0};
}

// Moves the note by octaves into the octave starting at low.
int IntoOctave(int note, int low) {
  while (note < low) note += kOctave;
  while (note >= low + kOctave) note -= kOctave;
  return note;
}

// The chord's tones packed into one octave from low, lowest first.
std::vector<int> Voicing(const Chord& chord, int low) {
  std::vector<int> notes;
  for (int interval : Intervals(chord.quality))
    notes.push_back(IntoOctave(chord.root + interval, low));
  // Folding by octaves breaks the order: a major triad on 60 with low at 55 gives 60, 64, 55,
  // which sorts to 55, 60, 64.
  std::sort(notes.begin(), notes.end());
  // Drops tones that folded onto the same note; unique compares neighbours only, so the sort has
  // to come first.
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// One soft pad voice: two slightly detuned triangles, low-passed twice for a round tone.
AudioBuffer PadNote(double frequency, double gateSeconds) {
  const Adsr envelope(0.8, 0.6, 0.75, 1.5);
  Oscillator sharp(Waveform::kTriangle, frequency * (1.0 + kPadDetune), 0.0);
  // The different start phase keeps the two voices from opening in step.
  Oscillator flat(Waveform::kTriangle, frequency * (1.0 - kPadDetune), 0.37);
  LowPass first(kPadCutoffHz);
  LowPass second(kPadCutoffHz);
  AudioBuffer note;
  // Includes the release, so the envelope has room to fall to zero inside the buffer.
  note.samples.resize(FramesFor(envelope.Length(gateSeconds)));
  for (std::size_t i = 0; i < note.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float raw = 0.5f * (sharp.Next() + flat.Next());
    note.samples[i] =
        static_cast<float>(envelope.At(t, gateSeconds)) * second.Process(first.Process(raw));
  }
  return note;
}

// A round bass note: a sine with a little triangle for presence on small speakers.
AudioBuffer BassNote(double frequency, double gateSeconds) {
  const Adsr envelope(0.04, 0.9, 0.55, 0.8);
  Oscillator sine(Waveform::kSine, frequency);
  Oscillator edge(Waveform::kTriangle, frequency);
  AudioBuffer note;
  note.samples.resize(FramesFor(envelope.Length(gateSeconds)));
  for (std::size_t i = 0; i < note.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    note.samples[i] =
        static_cast<float>(envelope.At(t, gateSeconds)) * (sine.Next() + 0.25f * edge.Next());
  }
  return note;
}

// A soft bell: a sine with faint second and third partials that die first.
AudioBuffer BellNote(double frequency) {
  Oscillator fundamental(Waveform::kSine, frequency);
  Oscillator second(Waveform::kSine, 2.0 * frequency);
  Oscillator third(Waveform::kSine, 3.0 * frequency);
  AudioBuffer note;
  note.samples.resize(FramesFor(kBellSeconds));
  for (std::size_t i = 0; i < note.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The partials halve every 0.5, 0.2 and 0.1 s, so the tone grows purer as it rings.
    note.samples[i] = static_cast<float>(Strike(t, 0.005, 0.5)) * fundamental.Next() +
                      static_cast<float>(0.2 * Strike(t, 0.005, 0.2)) * second.Next() +
                      static_cast<float>(0.08 * Strike(t, 0.005, 0.1)) * third.Next();
  }
  // After 3 s the fundamental has halved about six times and is still near 1/64, so without the
  // fade it would end on a step.
  FadeOut(note, 0.1);
  return note;
}

void AddPad(AudioBuffer& loop, const Song& song) {
  const double bar = song.BarSeconds();
  for (std::size_t b = 0; b < song.bars.size(); ++b) {
    const std::vector<int> notes = Voicing(song.bars[b], kPadLow);
    // Shares the level among the notes, so a four-note chord is not mixed at a higher total gain
    // than a triad.
    const auto gain = static_cast<float>(song.padLevel / static_cast<double>(notes.size()));
    for (int note : notes) {
      // The gate lasts the whole bar, so the 1.5 s release of one chord overlaps the 0.8 s attack
      // of the next.
      MixLooped(loop, PadNote(NoteFrequency(note), bar), FramesFor(bar * b), gain);
    }
  }
}

void AddBass(AudioBuffer& loop, const Song& song) {
  const double bar = song.BarSeconds();
  for (std::size_t b = 0; b < song.bars.size(); ++b) {
    const int note = IntoOctave(song.bars[b].root, kBassLow);
    // Letting go 0.3 s early makes the old note sink before the next one enters; its 0.8 s release
    // still overlaps the new bar by 0.5 s.
    MixLooped(loop, BassNote(NoteFrequency(note), bar - 0.3), FramesFor(bar * b),
              static_cast<float>(0.32 * song.bassLevel));
  }
}

void AddArpeggio(AudioBuffer& loop, const Song& song, Noise& chance) {
  if (song.arpeggio.empty()) return;
  const double bar = song.BarSeconds();
  // Half a beat, matching the two steps per beat below: at 90 bpm a step lasts a third of a
  // second.
  const double step = 30.0 / song.bpm;
  const auto stepsPerBar = static_cast<std::size_t>(2 * song.beatsPerBar);
  for (std::size_t b = 0; b < song.bars.size(); ++b) {
    // Two octaves of chord tones to climb through.
    std::vector<int> tones = Voicing(song.bars[b], kPadLow + kOctave);
    // Taken before the loop, because push_back makes tones grow while it runs.
    const std::size_t oneOctave = tones.size();
    for (std::size_t i = 0; i < oneOctave; ++i) tones.push_back(tones[i] + kOctave);
    for (std::size_t s = 0; s < stepsPerBar; ++s) {
      // The pattern runs on across bar lines: with 8 steps per bar and 6 entries, the second bar
      // starts at entry 2.
      const int index = song.arpeggio[(b * stepsPerBar + s) % song.arpeggio.size()];
      // A negative entry is a rest. It draws no random number, so adding or removing rests shifts
      // the values used by later notes and by the bells.
      if (index < 0) continue;
      const int note = tones[static_cast<std::size_t>(index) % tones.size()];
      // Within a song the seeds stay distinct as long as a bar has at most 64 steps, so repeated
      // notes do not start from the same noise burst.
      const PluckSettings pluck{.frequency = NoteFrequency(note),
                                .seconds = kPluckSeconds,
                                .brightness = song.pluckBrightness,
                                .sustain = 0.996,
                                .seed = song.seed * 7919u + static_cast<std::uint32_t>(b * 64 + s)};
      const double accent = s % 2 == 0 ? 1.0 : 0.75;
      // Scales the accent by 0.85 to 1, so repeated notes differ slightly in loudness.
      const double velocity = accent * (0.85 + 0.15 * chance.NextUnit());
      MixLooped(loop, Pluck(pluck), FramesFor(bar * b + step * s),
                static_cast<float>(0.7 * song.pluckLevel * velocity));
    }
  }
}

// Now and then a bell plays a chord tone above the pad, on the beat.
void AddBells(AudioBuffer& loop, const Song& song, Noise& chance) {
  const double bar = song.BarSeconds();
  const double beat = 60.0 / song.bpm;
  for (std::size_t b = 0; b < song.bars.size(); ++b) {
    const std::vector<int> tones = Voicing(song.bars[b], kBellLow);
    for (int k = 0; k < song.beatsPerBar; ++k) {
      // Both numbers are drawn before the test, so each beat uses exactly two and changing
      // bellChance does not alter the tones picked on later beats.
      const double roll = chance.NextUnit();
      const double pick = chance.NextUnit();
      if (roll >= song.bellChance) continue;
      // A pick of 0.6 among 4 tones gives index 2; the upper bound keeps the index in range.
      const auto index = std::min(tones.size() - 1, static_cast<std::size_t>(pick * tones.size()));
      MixLooped(loop, BellNote(NoteFrequency(tones[index])), FramesFor(bar * b + beat * k),
                static_cast<float>(0.25 * song.bellLevel));
    }
  }
}

}  // namespace

AudioBuffer ComposeLoop(const Song& song) {
  AudioBuffer loop;
  loop.samples.assign(FramesFor(song.Seconds()), 0.0f);
  Noise chance(song.seed);
  AddPad(loop, song);
  AddBass(loop, song);
  AddArpeggio(loop, song, chance);
  AddBells(loop, song, chance);
  // The delay is three quarters of a beat, 0.5 s at 90 bpm, so repeats fall between the arpeggio's
  // half-beat steps.
  AddLoopedEcho(loop, 45.0 / song.bpm, 0.35f, 0.3f, 2500.0);
  // Done before levelling, since shifting the waveform afterwards would move the peak off its
  // target.
  RemoveDcOffset(loop);
  NormalisePeak(loop, kMusicPeakDbfs);
  return loop;
}

}  // namespace synth
