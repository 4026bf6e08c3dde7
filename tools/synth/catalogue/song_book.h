#pragma once

#include <cstddef>

#include "music/song.h"

namespace synth {

enum class MusicTheme { kMenu, kGame };

// How many pieces are composed for the theme.
std::size_t SongCount(MusicTheme theme);

// The theme's piece at that place in its list, or nullptr past the end.
const Song* FindSong(MusicTheme theme, std::size_t index);

}  // namespace synth
