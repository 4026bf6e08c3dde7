#pragma once

namespace synth {

// Equal temperament with A4 (MIDI note 69) at 440 Hz.
double NoteFrequency(double midiNote);

// MIDI numbers of the naturals in octave 4, so recipes can write kC4 + 7 and read it as G4.
inline constexpr int kC4 = 60;
inline constexpr int kD4 = 62;
inline constexpr int kE4 = 64;
inline constexpr int kF4 = 65;
inline constexpr int kG4 = 67;
inline constexpr int kA4 = 69;
inline constexpr int kB4 = 71;
inline constexpr int kOctave = 12;

}  // namespace synth
