#pragma once

#include <cstdint>
#include <vector>

namespace synth {

enum class ChordQuality { kMajor, kMinor, kMajor7, kMinor7, kSus2, kAdd9 };

struct Chord {
  int root = 48;  // MIDI note; only its pitch class matters, the voicing picks the octave
  ChordQuality quality = ChordQuality::kMajor;
};

// A calm loop: a pad holding one chord per bar, a bass note, a plucked arpeggio and now and then
// a bell melody note. The loop is exactly its bars long.
struct Song {
  double bpm = 80.0;
  int beatsPerBar = 4;
  std::vector<Chord> bars;
  // One entry per eighth note, cycling: the index into the chord's tones, or -1 for a rest.
  std::vector<int> arpeggio;
  double padLevel = 1.0;
  double bassLevel = 1.0;
  double pluckLevel = 1.0;
  double bellLevel = 1.0;
  double bellChance = 0.25;  // chance per beat of a bell note
  double pluckBrightness = 0.35;
  std::uint32_t seed = 1;

  double BarSeconds() const { return beatsPerBar * 60.0 / bpm; }
  double Seconds() const { return BarSeconds() * static_cast<double>(bars.size()); }
};

}  // namespace synth
