/*
 * Checks the shipped sound catalogue against the rules of its parser and clip planner. Some tests
 * load the file named by LP_SOUNDS_JSON and inspect the parsed result. Others take it as a plain
 * JSON tree, change it, dump it back to text and hand that to ParseSoundCatalogue. Those tests
 * need the shipped file to be valid and its sounds to stay at the positions the edits address.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/clip_plan.h"
#include "catalogue/effect_recipes.h"
#include "catalogue/song_book.h"
#include "catalogue/sound_catalogue.h"

namespace synth {
namespace {

using nlohmann::json;

// Parses the file afresh on each call, so a caller may change the tree without touching another
// case. A missing or malformed file makes the JSON library throw, which fails the calling test.
json ShippedJson() {
  std::ifstream file(LP_SOUNDS_JSON);
  return json::parse(file);
}

TEST(ShippedCatalogue, ListsEveryIdentifierInOrderUnderItsOwnName) {
  const SoundCatalogue catalogue = LoadSoundCatalogue(LP_SOUNDS_JSON);
  // Stops at a wrong count, because the loop uses the same index for kSoundNames.
  ASSERT_EQ(catalogue.sounds.size(), 16u);
  for (std::size_t i = 0; i < catalogue.sounds.size(); ++i) {
    EXPECT_EQ(catalogue.sounds[i].id, static_cast<int>(i));
    EXPECT_EQ(catalogue.sounds[i].name, kSoundNames[i]);
  }
}

TEST(ShippedCatalogue, EverySoundButNoneHasARecipeAndClips) {
  const SoundCatalogue catalogue = LoadSoundCatalogue(LP_SOUNDS_JSON);
  EXPECT_TRUE(catalogue.sounds[0].clips.empty());
  EXPECT_EQ(catalogue.sounds[0].recipe, kSilentRecipe);
  // Starts at 1 because entry 0 is the silent one, which must have no clips.
  for (std::size_t i = 1; i < catalogue.sounds.size(); ++i) {
    const SoundGroupEntry& group = catalogue.sounds[i];
    EXPECT_NE(FindEffectRecipe(group.recipe), nullptr) << group.name << ": " << group.recipe;
    EXPECT_FALSE(group.clips.empty()) << group.name;
  }
}

TEST(ShippedCatalogue, HasAtLeastTwoPiecesOfMenuAndGameMusic) {
  const SoundCatalogue catalogue = LoadSoundCatalogue(LP_SOUNDS_JSON);
  EXPECT_GE(catalogue.menuMusic.size(), 2u);
  EXPECT_GE(catalogue.gameMusic.size(), 2u);
}

TEST(ShippedCatalogue, PlanHasOneJobPerListedFile) {
  const SoundCatalogue catalogue = LoadSoundCatalogue(LP_SOUNDS_JSON);
  std::size_t files = catalogue.menuMusic.size() + catalogue.gameMusic.size();
  for (const SoundGroupEntry& group : catalogue.sounds) files += group.clips.size();
  const std::vector<ClipJob> jobs = PlanClips(catalogue);
  ASSERT_EQ(jobs.size(), files);
  // Both ends pin the order of the jobs: effects come first, beginning with sound 1 since sound 0
  // has no clips, and game music comes last.
  EXPECT_EQ(jobs.front().file, catalogue.sounds[1].clips.front());
  EXPECT_EQ(jobs.back().file, catalogue.gameMusic.back());
}

TEST(ShippedCatalogue, MissingFileIsReportedWithItsPath) {
  // Caught by hand rather than with EXPECT_THROW because the message itself must be searched for
  // the path.
  try {
    LoadSoundCatalogue("/nonexistent/sounds.json");
    FAIL() << "expected an error";
  } catch (const CatalogueError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/sounds.json"), std::string::npos);
  }
}

struct Breakage {
  const char* what;
  void (*apply)(json& root);
};

TEST(CatalogueParser, RejectsBrokenCatalogues) {
  // A case passes on a CatalogueError from whichever rule fires first, so an edit should break one
  // rule only. The lambdas capture nothing, which lets them convert to the plain function pointer.
  const Breakage cases[] = {
      {"no sounds", [](json& r) { r.erase("sounds"); }},
      {"identifier missing", [](json& r) { r["sounds"].erase(r["sounds"].size() - 1); }},
      {"identifiers out of order", [](json& r) { std::swap(r["sounds"][3], r["sounds"][4]); }},
      {"id not an integer", [](json& r) { r["sounds"][2]["id"] = "2"; }},
      {"wrong name", [](json& r) { r["sounds"][7]["name"] = "PieceMoved"; }},
      {"unknown recipe", [](json& r) { r["sounds"][7]["recipe"] = "kazoo"; }},
      {"recipe missing", [](json& r) { r["sounds"][7].erase("recipe"); }},
      {"unknown parameter", [](json& r) { r["sounds"][1]["params"]["volume"] = 2; }},
      {"parameter not a number", [](json& r) { r["sounds"][1]["params"]["semitones"] = "up"; }},
      {"no clips", [](json& r) { r["sounds"][5]["clips"] = json::array(); }},
      {"None with a clip", [](json& r) { r["sounds"][0]["clips"] = {"none.wav"}; }},
      {"None drawn by a recipe", [](json& r) { r["sounds"][0]["recipe"] = "click"; }},
      {"silent recipe elsewhere", [](json& r) { r["sounds"][4]["recipe"] = "none"; }},
      {"path in a clip name", [](json& r) { r["sounds"][4]["clips"] = {"../bell.wav"}; }},
      {"absolute clip name", [](json& r) { r["sounds"][4]["clips"] = {"/tmp/bell.wav"}; }},
      {"not a wav name", [](json& r) { r["sounds"][4]["clips"] = {"bell.ogg"}; }},
      {"clip name used twice", [](json& r) { r["sounds"][4]["clips"] = r["sounds"][5]["clips"]; }},
      {"music file used by an effect",
       [](json& r) { r["sounds"][4]["clips"] = {r["music"]["menu"][0]}; }},
      {"no music", [](json& r) { r.erase("music"); }},
      {"no game music", [](json& r) { r["music"].erase("game"); }},
      {"empty menu music", [](json& r) { r["music"]["menu"] = json::array(); }},
      {"more pieces than composed",
       [](json& r) {
         // Emptied first so that the count is exact: the loop runs up to and including SongCount,
         // so 2 songs would get 3 files. The numbered names differ, so the rule against repeated
         // names does not reject the list instead.
         r["music"]["menu"] = json::array();
         for (std::size_t i = 0; i <= SongCount(MusicTheme::kMenu); ++i) {
           r["music"]["menu"].push_back("menu_extra_" + std::to_string(i) + ".wav");
         }
       }},
  };
  for (const Breakage& c : cases) {
    json root = ShippedJson();
    c.apply(root);
    EXPECT_THROW(ParseSoundCatalogue(root.dump()), CatalogueError) << c.what;
  }
}

TEST(CatalogueParser, RejectsTextThatIsNotACatalogue) {
  // The lone brace is not JSON, while "[]" and "42" are JSON of the wrong shape; either way the
  // caller must see a CatalogueError, not an error of the JSON library.
  for (const char* text : {"", "{", "[]", "42", "{\"sounds\": {}}"}) {
    EXPECT_THROW(ParseSoundCatalogue(text), CatalogueError) << text;
  }
}

TEST(CatalogueParser, ReadsRecipeParameters) {
  json root = ShippedJson();
  // Replaces the whole parameter object, so "body" is surely absent and Get must return the
  // fallback passed to it.
  root["sounds"][1]["params"] = {{"semitones", 5.5}};
  const SoundCatalogue catalogue = ParseSoundCatalogue(root.dump());
  EXPECT_DOUBLE_EQ(catalogue.sounds[1].params.Get("semitones", 0.0), 5.5);
  EXPECT_DOUBLE_EQ(catalogue.sounds[1].params.Get("body", -1.0), -1.0);
}

TEST(ClipPlan, RefusesClipsNothingCanDraw) {
  SoundCatalogue unknownRecipe = LoadSoundCatalogue(LP_SOUNDS_JSON);
  // Changed after parsing, so the parser cannot object and PlanClips has to notice by itself.
  unknownRecipe.sounds[3].recipe = "kazoo";
  EXPECT_THROW(PlanClips(unknownRecipe), CatalogueError);

  SoundCatalogue tooMuchMusic = LoadSoundCatalogue(LP_SOUNDS_JSON);
  // One piece more than there are songs, so the last file has no song to play.
  tooMuchMusic.gameMusic.resize(SongCount(MusicTheme::kGame) + 1, "extra.wav");
  EXPECT_THROW(PlanClips(tooMuchMusic), CatalogueError);
}

}  // namespace
}  // namespace synth
