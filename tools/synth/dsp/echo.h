#pragma once

#include "dsp/audio_buffer.h"

namespace synth {

// A feedback echo that treats the buffer as a loop: the repeats of the last bars fall over the
// first ones, so the loop stays seamless. Repeats lose their top end through a low-pass.
void AddLoopedEcho(AudioBuffer& loop, double delaySeconds, float feedback, float wet,
                   double dampingHz);

}  // namespace synth
