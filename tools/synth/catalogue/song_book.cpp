/*
 * Holds the composed music as data, in one fixed list for each theme. SongCount lets the catalogue
 * reader limit its file lists, and FindSong hands out a song by its place, which is also the place
 * of the file it is drawn for. The lists are static and never change, so pointers to songs stay
 * valid.
 */
#include "catalogue/song_book.h"

#include <vector>

namespace synth {
namespace {

using enum ChordQuality;

// The menu pieces move a little more; the game pieces leave room for thinking.
const std::vector<Song>& MenuSongs() {
  // The order matters: the first menu file gets the first song, so a new piece belongs at the end
  // if existing files are to keep their music.
  static const std::vector<Song> kSongs = {
      {.bpm = 76.0,
       .bars = {{48, kMajor7},
                {57, kMinor7},
                {53, kMajor7},
                {55, kMajor},
                {48, kMajor7},
                {52, kMinor7},
                {53, kMajor7},
                {55, kSus2}},
       .arpeggio = {0, 2, 4, 5, 3, 2, 4, 1},
       .padLevel = 1.0,
       .bassLevel = 0.8,
       .pluckLevel = 1.0,
       .bellLevel = 0.8,
       .bellChance = 0.2,
       .pluckBrightness = 0.4,
       .seed = 101},
      {.bpm = 68.0,
       .bars = {{53, kAdd9},
                {50, kMinor7},
                {58, kMajor7},
                {48, kSus2},
                {53, kMajor},
                {57, kMinor7},
                {58, kMajor},
                {48, kMajor}},
       .arpeggio = {0, 1, 2, 3, 4, 3, 2, 1},
       .padLevel = 1.0,
       .bassLevel = 0.8,
       .pluckLevel = 0.9,
       .bellLevel = 0.8,
       .bellChance = 0.25,
       .pluckBrightness = 0.35,
       .seed = 202},
  };
  return kSongs;
}

// Bass, pluck and bell levels, bell chance and pluck brightness are all lower than in both menu
// songs, while the pad is as loud, so the melody stays in the background.
const std::vector<Song>& GameSongs() {
  static const std::vector<Song> kSongs = {
      {.bpm = 72.0,
       .bars = {{50, kMajor},
                {59, kMinor7},
                {55, kMajor7},
                {57, kSus2},
                {50, kMajor},
                {54, kMinor7},
                {55, kAdd9},
                {57, kMajor}},
       .arpeggio = {0, -1, 2, -1, 4, -1, 2, -1},
       .padLevel = 1.0,
       .bassLevel = 0.7,
       .pluckLevel = 0.8,
       .bellLevel = 0.6,
       .bellChance = 0.15,
       .pluckBrightness = 0.3,
       .seed = 303},
      {.bpm = 80.0,
       .bars = {{57, kMinor7},
                {53, kMajor7},
                {48, kMajor},
                {55, kMajor},
                {57, kMinor7},
                {53, kMajor7},
                {50, kMinor7},
                {55, kSus2}},
       .arpeggio = {0, -1, -1, 2, -1, -1, 4, -1},
       .padLevel = 1.0,
       .bassLevel = 0.7,
       .pluckLevel = 0.8,
       .bellLevel = 0.6,
       .bellChance = 0.15,
       .pluckBrightness = 0.3,
       .seed = 404},
  };
  return kSongs;
}

const std::vector<Song>& SongsOf(MusicTheme theme) {
  // Whatever is not kMenu gets the game songs, so a further theme would need a case here.
  return theme == MusicTheme::kMenu ? MenuSongs() : GameSongs();
}

}  // namespace

std::size_t SongCount(MusicTheme theme) {
  return SongsOf(theme).size();
}

const Song* FindSong(MusicTheme theme, std::size_t index) {
  const std::vector<Song>& songs = SongsOf(theme);
  // With two songs in a list, index 2 gives nullptr, which PlanMusic turns into an error.
  return index < songs.size() ? &songs[index] : nullptr;
}

}  // namespace synth
