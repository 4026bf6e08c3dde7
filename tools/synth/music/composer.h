#pragma once

#include "dsp/audio_buffer.h"
#include "music/song.h"

namespace synth {

// Peak level of every finished music loop, in dBFS.
inline constexpr double kMusicPeakDbfs = -3.0;

// Plays the song into a seamless loop: whatever rings past the last bar carries on at the top,
// so repeating the clip end to start is the same as playing the song on.
AudioBuffer ComposeLoop(const Song& song);

}  // namespace synth
