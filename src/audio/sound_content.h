#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_library.h"
#include "engine/audio/audio_clip.h"

namespace lastpiece {

// The sound catalogue as written in content/sounds.json: the clip files of each identifier and
// the music of the two screens. File names are plain names inside the sounds folder.
struct SoundCatalogue {
  struct Entry {
    SoundLibrary::Sound sound = SoundLibrary::Sound::None;
    std::vector<std::string> clips;
  };
  std::vector<Entry> sounds;
  std::vector<std::string> menuMusic;
  std::vector<std::string> gameMusic;
  // The music plays this much quieter than its files (dB, at most 0), so that the effects sit
  // clearly above it at the default volumes.
  float musicLevelDb = 0;
};

// What the audio object is given: the library's groups and the two music lists.
struct SoundContent {
  std::vector<SoundLibrary::SoundGroup> soundGroups;
  std::vector<std::shared_ptr<const engine::AudioClip>> menuThemes;
  std::vector<std::shared_ptr<const engine::AudioClip>> mainThemes;
};

// Throw ContentError naming the source and the fault: malformed JSON, a missing or mistyped
// field, an id outside 0..15, a name that is not the id's own, a repeated id, a clip name that
// is not a plain file name, or a music level that is not a number from -60 to 0.
SoundCatalogue ParseSoundCatalogue(std::string_view json, const std::string& source);
SoundCatalogue ReadSoundCatalogue(const std::filesystem::path& file);

// Loads the catalogue's WAV files from the folder. A file that is missing or unreadable is
// logged and left out; an identifier left without clips gets no group.
SoundContent LoadSoundClips(const SoundCatalogue& catalogue, const std::filesystem::path& folder);

}  // namespace lastpiece
