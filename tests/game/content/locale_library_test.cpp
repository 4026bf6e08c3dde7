/*
 * Covers the language list from file to picture. The shipped library is compared with the expected
 * languages, faulty libraries must be refused with a message that points at the fault, and flags
 * drawn from designs are sampled at a few pixels. The last test loads the whole game content twice
 * around an engine reset and listens to the log; it changes global state, so it restores the sink
 * and resets the engine and localization at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../puzzle/test_folder.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/engine.h"
#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"
#include "puzzle/content_error.h"
#include "screens/game_content.h"
#include "shell/flag_picture.h"
#include "shell/language_config_so.h"
#include "shell/locale_library_content.h"

namespace lastpiece {
namespace {

TEST(LocaleLibraryContent, TheShippedLibraryListsTheThreeLanguagesInTheOrderOfTheLocales) {
  engine::AssetRegistry registry;
  const LocaleLibrarySO& library =
      LoadLocaleLibrary(registry, std::filesystem::path(LP_CONTENT_DIR) / "locale_library.json");
  // ASSERT, because the loop below indexes three entries.
  ASSERT_EQ(library.languageConfigs.size(), 3u);
  const Locales order[] = {Locales::English, Locales::Portuguese, Locales::Spanish};
  const char* titles[] = {"English", "Português", "Español"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(library.languageConfigs[i]->locale, order[i]);
    EXPECT_EQ(library.languageConfigs[i]->title, titles[i]);
    EXPECT_TRUE(library.languageConfigs[i]->flagIcon01);
  }
}

TEST(LocaleLibraryContent, FaultyEntriesAreRefusedWithTheirPlace) {
  const struct {
    const char* text;
    // A fragment the message must contain: the path of the entry, the field or the reason.
    const char* names;
  } cases[] = {
      {R"({"languages": [{"locale": "Klingon", "title": "x"}]})", "languages[0].locale"},
      {R"({"languages": [{"locale": "English"}]})", "title"},
      {R"({"languages": [{"locale": "English", "title": "x", "flags": [{}, {}, {}]}]})",
       "at most two"},
      {R"({"languages": [{"locale": "English", "title": "x", "flags": [{"star": {}}]}]})",
       "languages[0].flags[0]"},
      {R"({"languages": [{"locale": "English", "title": "x",
           "flags": [{"cross": {"field": "white", "cross": "#FF0000"}}]}]})",
       "is not a colour"},
      {R"({"languages": [{"locale": "English", "title": "x",
           "flags": [{"stripes": {"direction": "up", "colors": ["#FF0000"]}}]}]})",
       "direction"},
      {R"({"languages": [{"locale": "English", "title": "x",
           "flags": [{"stripes": {"direction": "vertical", "colors": ["#FF0000"],
                                  "weights": [0]}}]}]})",
       "weights"},
      {R"({"languages": [{"locale": "English", "title": "x",
           "flags": [{"stripes": {"direction": "vertical", "colors": ["#FF0000", "#00FF00"],
                                  "weights": [1e300, 1]}}]}]})",
       "weights holds a value that is not above 0 and at most 1000"},
      {R"({"languages": [{"locale": "English", "title": "x",
           "flags": [{"stripes": {"direction": "vertical", "colors": ["#FF0000", "#00FF00"],
                                  "weights": [3e38, 3e38]}}]}]})",
       "weights"},
      {R"({"langs": []})", "languages"},
  };
  testing::TestFolder folder;
  // One file is rewritten for all cases. Among the weights, 0 breaks the lower bound and 1e300 the
  // upper. The pair of 3e38 would each fit a float, whose largest value is about 3.4e38, but their
  // sum of 6e38 would not; the limit of 1000 rules such values out.
  const std::filesystem::path file = folder.path() / "locale_library.json";
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    // A new registry for each case, so nothing registered by an earlier one can affect the result.
    engine::AssetRegistry registry;
    try {
      LoadLocaleLibrary(registry, file);
      // Reached only when the load did not throw. An exception other than ContentError is not
      // caught and fails the test too.
      ADD_FAILURE() << c.text;
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
    }
  }
}

TEST(FlagPicture, StripesCrossAndDiamondFillThePictureWithTheirColours) {
  const engine::Color red{1, 0, 0, 1}, white{1, 1, 1, 1}, green{0, 1, 0, 1};
  const auto at = [](const engine::Image& image, int x, int y) { return image.At(x, y); };
  // Weights 2 and 3 split the 50 pixels at 50 * 2 / 5 = 20, so x = 10 lies in the green band and x
  // = 30 in the red one.
  FlagDesign stripes{
      FlagDesign::Kind::Stripes, FlagDesign::Direction::Vertical, {green, red}, {2, 3}};
  const engine::Image s = DrawFlag(stripes, 50, 20);
  EXPECT_EQ(at(s, 10, 10), engine::Rgba8::From(green));
  EXPECT_EQ(at(s, 30, 10), engine::Rgba8::From(red));  // the red band starts at two fifths
  // Colours are the field, then the cross. (30, 20) is the centre, where the arms meet; (10, 8)
  // lies in the upper left field, clear of both arms.
  FlagDesign cross{FlagDesign::Kind::Cross, {}, {white, red}, {}};
  const engine::Image c = DrawFlag(cross, 60, 40);
  EXPECT_EQ(at(c, 30, 20), engine::Rgba8::From(red));
  EXPECT_EQ(at(c, 10, 8), engine::Rgba8::From(white));
  // Colours are the field, the diamond and the disc. On the middle row, x = 15 is halfway from the
  // left edge to the centre: outside the disc but still inside the diamond.
  FlagDesign diamond{FlagDesign::Kind::Diamond, {}, {green, white, red}, {}};
  const engine::Image d = DrawFlag(diamond, 60, 40);
  EXPECT_EQ(at(d, 30, 20), engine::Rgba8::From(red));    // the disc
  EXPECT_EQ(at(d, 15, 20), engine::Rgba8::From(white));  // the diamond
  EXPECT_EQ(at(d, 3, 3), engine::Rgba8::From(green));    // the field
}

// The start check loads the content before the runtime resets the engine, and the screens load
// it again: the texts, which outlive the reset, are not loaded a second time.
TEST(GameContentReload, LoadingAgainAfterAnEngineResetKeepsTheTextsWithoutAWarning) {
  std::vector<std::string> warnings;
  const engine::Log::Sink previous =
      engine::Log::SetSink([&warnings](engine::LogLevel level, std::string_view line) {
        // Collects whatever is above Info; the loop below objects only to the message about a
        // repeated initialisation.
        if (level != engine::LogLevel::Info) warnings.emplace_back(line);
      });
  // Texts left by an earlier test would make the first load the repeated one.
  engine::LocalizationSettings::Reset();
  LoadGameContent(LP_CONTENT_DIR);
  engine::Engine::Current().Reset();
  const GameContent& again = LoadGameContent(LP_CONTENT_DIR);
  EXPECT_TRUE(again.localeLibrary != nullptr);
  EXPECT_TRUE(engine::LocalizationSettings::IsReady());
  for (const std::string& line : warnings) {
    EXPECT_EQ(line.find("already initialised"), std::string::npos) << line;
  }
  // The sink holds a reference to the local vector, so it has to be replaced before the test
  // returns.
  engine::Log::SetSink(previous);
  engine::Engine::Current().Reset();
  engine::LocalizationSettings::Reset();
}

}  // namespace
}  // namespace lastpiece
