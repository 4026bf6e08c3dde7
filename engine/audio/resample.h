#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Converts a clip to a device's rate and channel count, played at `pitch` (2 = twice as fast and
// an octave up, so half as long). Linear interpolation; mono is copied to every output channel,
// stereo is averaged down to mono. Pitch must be positive.
std::vector<std::int16_t> ResampleClip(const AudioClip& clip, int outRate, int outChannels,
                                       float pitch);

}  // namespace engine
