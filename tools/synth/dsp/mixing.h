#pragma once

#include <cstddef>

#include "dsp/audio_buffer.h"

namespace synth {

// Largest absolute sample value.
float Peak(const AudioBuffer& buffer);

// Root mean square of all samples; 0 for an empty buffer.
float Rms(const AudioBuffer& buffer);

// Scales so the peak sits at the given level (in dB relative to full scale). Silence is left alone.
void NormalisePeak(AudioBuffer& buffer, double peakDbfs);

// Subtracts the mean so the waveform is centred on zero.
void RemoveDcOffset(AudioBuffer& buffer);

// Raised-cosine fades over the first or last seconds, so a sound never starts or ends on a jump.
void FadeIn(AudioBuffer& buffer, double seconds);
void FadeOut(AudioBuffer& buffer, double seconds);

// Adds a note into a loop, wrapping past the end back to the start: a note that rings over the
// loop point continues at the top, so the loop repeats without a seam.
void MixLooped(AudioBuffer& loop, const AudioBuffer& note, std::size_t startFrame, float gain);

}  // namespace synth
