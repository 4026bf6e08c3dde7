/*
 * Converts MIDI note numbers, fractional ones included, to frequencies; 81 gives 880 Hz.
 */
#include "dsp/notes.h"

#include <cmath>

namespace synth {

double NoteFrequency(double midiNote) {
  return 440.0 * std::exp2((midiNote - 69.0) / 12.0);
}

}  // namespace synth
