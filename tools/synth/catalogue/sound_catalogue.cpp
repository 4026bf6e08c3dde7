/*
 * Reads the sound catalogue from JSON and throws CatalogueError at the first thing that does not
 * fit, so a caller gets a complete catalogue or none. LoadSoundCatalogue reads the file and hands
 * its text to ParseSoundCatalogue, which goes through the sound groups in order and then the two
 * music lists. One FileNameChecker is passed along the whole way, so a name used by a sound cannot
 * return in the music. Recipes, parameters and the number of songs are checked against the tables
 * in the code. The text called where travels along to say in the message which entry is wrong.
 */
#include "catalogue/sound_catalogue.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "catalogue/effect_recipes.h"
#include "catalogue/song_book.h"

namespace synth {
namespace {

using nlohmann::json;

// Names end up joined to the output folder, so only plain file names are accepted.
bool IsPlainWavName(const std::string& name) {
  constexpr std::string_view kSuffix = ".wav";
  // The size test refuses a bare ".wav", which has no name before the ending. The ending is
  // compared exactly, so "a.WAV" is refused too.
  if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) return false;
  for (std::size_t i = 0; i < name.size() - kSuffix.size(); ++i) {
    const char c = name[i];
    // Only the part before the ending is tested, and it may hold no dot or slash, so "../a.wav"
    // and "a.b.wav" both fail. The ranges are spelled out so that the locale has no say.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

// Reads file name lists and makes sure no two clips would overwrite each other.
class FileNameChecker {
 public:
  std::vector<std::string> ReadList(const json& list, const std::string& where) {
    if (!list.is_array()) throw CatalogueError(where + ": expected a list of file names");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Gives messages a precise place, such as sounds[3].clips[1].
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!list[i].is_string()) throw CatalogueError(at + ": expected a file name");
      const std::string name = list[i].get<std::string>();
      if (!IsPlainWavName(name)) {
        throw CatalogueError(at + ": \"" + name + "\" is not a plain name ending in .wav");
      }
      // insert reports false in second when the name is already there. The set lives as long as
      // the checker, so this also covers names from earlier lists.
      if (!seen_.insert(name).second) {
        throw CatalogueError(at + ": \"" + name + "\" is already used");
      }
      names.push_back(name);
    }
    return names;
  }

 private:
  std::set<std::string> seen_;
};

// The reference points into the parsed document, so it must not outlive it.
const json& Member(const json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) throw CatalogueError(where + ": missing \"" + key + "\"");
  return *it;
}

std::string ReadString(const json& object, const char* key, const std::string& where) {
  const json& value = Member(object, key, where);
  if (!value.is_string()) throw CatalogueError(where + ": \"" + key + "\" must be a string");
  return value.get<std::string>();
}

// The parameters are optional: without them the set stays empty and the recipe uses its fallbacks.
// For the silent group recipe is null, so any key is refused there, while an empty object passes.
RecipeParams ReadParams(const json& group, const EffectRecipe* recipe, const std::string& where) {
  RecipeParams params;
  const auto it = group.find("params");
  if (it == group.end()) return params;
  if (!it->is_object()) throw CatalogueError(where + ": \"params\" must be an object");
  for (const auto& [key, value] : it->items()) {
    const bool known =
        recipe != nullptr && std::find(recipe->paramNames.begin(), recipe->paramNames.end(), key) !=
                                 recipe->paramNames.end();
    if (!known) throw CatalogueError(where + ": the recipe takes no parameter \"" + key + "\"");
    // Whole numbers count as numbers too and are converted, so 3 is stored as 3.0.
    if (!value.is_number())
      throw CatalogueError(where + ": parameter \"" + key + "\" must be a number");
    params.Set(key, value.get<double>());
  }
  return params;
}

// The index must be below the size of kSoundNames, which the caller makes sure of by comparing the
// sizes first. Id and name must both agree with that position, so a moved or renamed entry is
// noticed.
SoundGroupEntry ReadGroup(const json& group, std::size_t index, FileNameChecker& names) {
  const std::string where = "sounds[" + std::to_string(index) + "]";
  if (!group.is_object()) throw CatalogueError(where + ": expected an object");
  const json& id = Member(group, "id", where);
  if (!id.is_number_integer()) throw CatalogueError(where + ": \"id\" must be an integer");
  const int expectedId = static_cast<int>(index);
  // The comparison is made in 64 bits, because narrowing to int first could turn an id such as
  // 4294967296 into 0.
  if (id.get<std::int64_t>() != expectedId) {
    throw CatalogueError(where + ": expected id " + std::to_string(expectedId) + ", found " +
                         id.dump());
  }

  SoundGroupEntry entry;
  entry.id = expectedId;
  entry.name = ReadString(group, "name", where);
  if (entry.name != kSoundNames[index]) {
    throw CatalogueError(where + ": id " + std::to_string(expectedId) + " is named \"" +
                         std::string(kSoundNames[index]) + "\", not \"" + entry.name + "\"");
  }
  entry.clips = names.ReadList(Member(group, "clips", where), where + ".clips");
  entry.recipe = ReadString(group, "recipe", where);

  // None plays nothing: no clips, and nothing else may claim to play nothing.
  const bool silent = expectedId == 0;
  // Comparing two flags catches both mistakes at once: id 0 with a real recipe, and another id
  // with the silent one. The clip check below works the same way.
  if (silent != (entry.recipe == kSilentRecipe)) {
    throw CatalogueError(where + ": recipe \"" + std::string(kSilentRecipe) + "\" is for " +
                         std::string(kSoundNames[0]) + " alone");
  }
  if (silent != entry.clips.empty()) {
    throw CatalogueError(where + (silent ? ": None has no clips" : ": expected at least one clip"));
  }
  const EffectRecipe* recipe = FindEffectRecipe(entry.recipe);
  // The lookup finds nothing for the silent group either, so only the other groups may be refused
  // for it.
  if (!silent && recipe == nullptr) {
    throw CatalogueError(where + ": unknown recipe \"" + entry.recipe + "\"");
  }
  entry.params = ReadParams(group, recipe, where);
  return entry;
}

// File i is drawn from song i of the theme, so a list may be shorter than the number of songs but
// not longer: with two songs, a third name is an error.
std::vector<std::string> ReadMusicList(const json& music, const char* key, MusicTheme theme,
                                       FileNameChecker& names) {
  const std::string where = std::string("music.") + key;
  std::vector<std::string> list = names.ReadList(Member(music, key, "music"), where);
  if (list.empty()) throw CatalogueError(where + ": expected at least one piece");
  if (list.size() > SongCount(theme)) {
    throw CatalogueError(where + ": lists " + std::to_string(list.size()) + " pieces, only " +
                         std::to_string(SongCount(theme)) + " are composed");
  }
  return list;
}

}  // namespace

SoundCatalogue ParseSoundCatalogue(std::string_view jsonText) {
  // With false as the last argument a syntax error gives a discarded value instead of a json
  // exception, so callers have only CatalogueError to handle for it.
  const json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) throw CatalogueError("not valid JSON");
  if (!root.is_object()) throw CatalogueError("expected an object at the top");

  const json& sounds = Member(root, "sounds", "catalogue");
  if (!sounds.is_array()) throw CatalogueError("\"sounds\" must be a list");
  // The sizes must be equal before the loop starts, since ReadGroup uses the index on kSoundNames
  // without a test of its own.
  if (sounds.size() != kSoundNames.size()) {
    throw CatalogueError("\"sounds\" must list identifiers 0 to " +
                         std::to_string(kSoundNames.size() - 1) + ", found " +
                         std::to_string(sounds.size()) + " entries");
  }

  FileNameChecker names;
  SoundCatalogue catalogue;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    catalogue.sounds.push_back(ReadGroup(sounds[i], i, names));
  }
  const json& music = Member(root, "music", "catalogue");
  if (!music.is_object()) throw CatalogueError("\"music\" must be an object");
  // The music is read after the sounds, so a name used in both is reported at its place in the
  // music list.
  catalogue.menuMusic = ReadMusicList(music, "menu", MusicTheme::kMenu, names);
  catalogue.gameMusic = ReadMusicList(music, "game", MusicTheme::kGame, names);
  return catalogue;
}

SoundCatalogue LoadSoundCatalogue(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw CatalogueError("cannot open " + path.string());
  std::ostringstream text;
  // An empty file adds nothing to the stream, so the parser gets an empty text and reports that it
  // is not valid JSON.
  text << file.rdbuf();
  try {
    return ParseSoundCatalogue(text.str());
  } catch (const CatalogueError& error) {
    // The parser knows only the text, so the path is put in front here, as in "<path>: sounds[3]:
    // ...", and the error keeps its type.
    throw CatalogueError(path.string() + ": " + error.what());
  }
}

}  // namespace synth
