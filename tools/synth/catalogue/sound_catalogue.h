#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_names.h"
#include "catalogue/recipe_params.h"

namespace synth {

using lastpiece::kSoundNames;

struct SoundGroupEntry {
  int id = 0;
  std::string name;
  std::vector<std::string> clips;
  std::string recipe;
  RecipeParams params;
};

// What content/sounds.json declares: the clips of each identifier with the recipe that draws
// them, and the music file lists of the start and game screens.
struct SoundCatalogue {
  std::vector<SoundGroupEntry> sounds;
  std::vector<std::string> menuMusic;
  std::vector<std::string> gameMusic;
};

class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses and checks the whole catalogue: every identifier 0..15 once, in order, with its own
// name; None without clips under the silent recipe, every other one with at least one clip, a
// known recipe and only that recipe's parameters; file names plain "*.wav" names, each used once;
// both music lists non-empty and no longer than the pieces composed. Throws CatalogueError naming
// the offending entry.
SoundCatalogue ParseSoundCatalogue(std::string_view jsonText);
SoundCatalogue LoadSoundCatalogue(const std::filesystem::path& path);

}  // namespace synth
