/*
 * Checks how board themes are found by guid, copied into the current theme, named in the selected
 * language and stored as the player's choice. The tests own the themes, while the library and the
 * model are handed plain pointers to them, so the themes have to stay alive as long as either is
 * used. Enabling comes first in most paths: it fills the library's guid table, gives a theme a
 * missing guid and starts its following of the language. The log sink and the localization
 * settings are shared by the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/localization/localization_settings.h"
#include "engine/log/log.h"
#include "engine/storage/save_store.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"
#include "puzzle/run_time_game_data.h"
#include "test_folder.h"

namespace lastpiece {
namespace {

// Sets just enough to recognise a theme after a copy: the guid, one colour, and a rook whose
// address can be compared.
std::unique_ptr<ChessBoardThemeSO> MakeTheme(const std::string& name, const std::string& guid) {
  auto theme = std::make_unique<ChessBoardThemeSO>(name);
  theme->guid = guid;
  theme->possibleMovementsHightlightColor = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
  theme->whiteSet.rook = std::make_shared<ChessPieceSO>(name + " rook");
  return theme;
}

TEST(ChessBoardThemeLibraryTest, RepeatedGuidEndsTheTableWithALoggedError) {
  auto a = MakeTheme("A", "guid-a");
  auto b = MakeTheme("B", "guid-b");
  auto a2 = MakeTheme("A again", "guid-a");
  auto c = MakeTheme("C", "guid-c");
  ChessBoardThemeLibrarySO library;
  // The third entry repeats "guid-a", and the table ends there. "guid-a" still leads to the first
  // theme, "guid-c" is not entered although it is unique, and two entries remain.
  library.chessBoardThemeSOs = {a.get(), b.get(), a2.get(), c.get()};
  std::vector<std::pair<engine::LogLevel, std::string>> lines;
  // The sink captures the local `lines` by reference, so the previous sink has to be back in place
  // before the test returns.
  auto previous = engine::Log::SetSink(
      [&lines](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
  library.Enable();
  engine::Log::SetSink(previous);
  EXPECT_EQ(library.GetChessBoardThemeFromGuid("guid-a"), a.get());
  EXPECT_EQ(library.GetChessBoardThemeFromGuid("guid-b"), b.get());
  EXPECT_EQ(library.GetChessBoardThemeFromGuid("guid-c"), nullptr);
  EXPECT_EQ(library.guidChessBoardThemeDict.size(), 2u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
}

TEST(ChessBoardThemeTest, EnablingReplacesOnlyTheUnsetGuid) {
  ChessBoardThemeSO unset("Unset");
  unset.Enable();
  // A GUID in text form is 32 hex digits and 4 hyphens.
  EXPECT_EQ(unset.guid.size(), 36u);
  auto set = MakeTheme("Set", "keep-me");
  set->Enable();
  EXPECT_EQ(set->guid, "keep-me");
}

TEST(ChessBoardThemeTest, CopyTakesGuidPicturesAndColoursButNoNames) {
  auto source = MakeTheme("Source", "guid-s");
  source->localizedString = engine::LocalizedString("Themes", "Source");
  ChessBoardThemeSO current("Current");
  current.SetChessBoardTheme(*source);
  EXPECT_EQ(current.guid, "guid-s");
  // Compares the shared pointers, so the copy must hold the same rook object and not an equal one.
  EXPECT_EQ(current.whiteSet.rook, source->whiteSet.rook);
  EXPECT_EQ(current.possibleMovementsHightlightColor, source->possibleMovementsHightlightColor);
  EXPECT_TRUE(current.localizedString.IsEmpty());
  EXPECT_EQ(current.objectName(), "Current");
}

// A content folder with two languages whose "Themes" tables name the test theme.
class ThemeNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "strings");
    Write("locales.json",
          R"([{"code": "en", "title": "English"}, {"code": "es", "title": "Español"}])");
    Write("strings/en.json",
          R"({"locale": "en", "name": "English", "tables": {"Themes": {"Wood": "Classic wood"}}})");
    Write(
        "strings/es.json",
        R"({"locale": "es", "name": "Español", "tables": {"Themes": {"Wood": "Madera clásica"}}})");
    // Drops whatever tables and language an earlier test in the process left behind; the first
    // GetName below relies on none being loaded.
    engine::LocalizationSettings::Reset();
  }
  void TearDown() override { engine::LocalizationSettings::Reset(); }
  void Write(const char* name, const char* text) { std::ofstream(dir / name) << text; }

  testing::TestFolder folder;
  // Declared after `folder` because members are initialised in order of declaration and this one
  // reads it.
  const std::filesystem::path dir = folder.path();
};

TEST_F(ThemeNameTest, GetNameGivesTheTextOfTheSelectedLanguage) {
  ChessBoardThemeSO theme("Theme Wood");
  theme.localizedString = engine::LocalizedString("Themes", "Wood");
  EXPECT_EQ(theme.GetName(), "Theme Wood");  // tables not loaded: the previous name
  engine::LocalizationSettings::Initialize(dir);
  EXPECT_EQ(theme.GetName(), "Classic wood");
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("es"));
  EXPECT_EQ(theme.GetName(), "Madera clásica");
}

TEST_F(ThemeNameTest, EnabledThemeFollowsLanguageChanges) {
  engine::LocalizationSettings::Initialize(dir);
  ChessBoardThemeSO theme("Theme Wood");
  theme.localizedString = engine::LocalizedString("Themes", "Wood");
  // Enabling takes the name of the language already selected, and later changes of language then
  // arrive without another call on the theme.
  theme.Enable();
  EXPECT_EQ(theme.objectName(), "Classic wood");
  engine::LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(theme.objectName(), "Madera clásica");
  // Once disabled, the theme keeps its last name: the switch back to English leaves the Spanish
  // text.
  theme.Disable();
  engine::LocalizationSettings::SetSelectedLocale("en");
  EXPECT_EQ(theme.objectName(), "Madera clásica");
}

class CurrentThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.saveStore = std::make_shared<engine::SaveStore>(folder);
    library.chessBoardThemeSOs = {wood.get(), slate.get()};
    // Needed before the model looks up a theme, since the guid table is filled on enabling.
    library.Enable();
    current.localizedString = engine::LocalizedString("Themes", "Current");
    model._chessBoardThemeLibrary = &library;
    model.currentChessBoardTheme = &current;
    model.defaultChessBoardTheme = wood.get();
  }
  // Opens a second store on the same folder, so the value comes from what was written there and
  // not from the model's own store. "none" means that nothing is stored under the key.
  std::string Stored() const {
    return engine::SaveStore(folder).Load(RunTimeGameData::kCurrentThemeKey, std::string("none"));
  }

  testing::TestFolder scratch;
  const std::filesystem::path folder = scratch.path();
  std::unique_ptr<ChessBoardThemeSO> wood = MakeTheme("Wood", "guid-wood");
  std::unique_ptr<ChessBoardThemeSO> slate = MakeTheme("Slate", "guid-slate");
  ChessBoardThemeLibrarySO library;
  ChessBoardThemeSO current{"Current"};
  // Last member, so it is destroyed first, before the themes and the library it points to.
  RunTimeGameData model;
};

TEST_F(CurrentThemeTest, KnownGuidIsCopiedAndStored) {
  model.SetCurrentChessBoardTheme("guid-slate");
  EXPECT_EQ(current.guid, "guid-slate");
  EXPECT_EQ(current.whiteSet.rook, slate->whiteSet.rook);
  // The current theme's own text reference survives the change of theme.
  EXPECT_EQ(current.localizedString.entry(), "Current");
  EXPECT_EQ(Stored(), "guid-slate");
}

TEST_F(CurrentThemeTest, UnknownGuidFallsBackToTheDefaultAndStoresItsGuid) {
  model.SetCurrentChessBoardTheme("no-such-theme");
  EXPECT_EQ(current.guid, "guid-wood");
  // The guid of the theme really in use is stored, not the unknown one that was asked for.
  EXPECT_EQ(Stored(), "guid-wood");
}

TEST_F(CurrentThemeTest, StoreFailureIsLoggedAndTheThemeStillChanges) {
  std::filesystem::create_directories(folder);
  // Puts text that is not JSON where the store keeps its file, before the model saves for the
  // first time, so storing the choice fails.
  std::ofstream(folder / std::string(engine::SaveStore::kDefaultFileName)) << "{ damaged";
  std::vector<engine::LogLevel> levels;
  auto previous = engine::Log::SetSink(
      [&levels](engine::LogLevel level, std::string_view) { levels.push_back(level); });
  model.SetCurrentChessBoardTheme("guid-slate");
  engine::Log::SetSink(previous);
  EXPECT_EQ(current.guid, "guid-slate");
  // Other lines may come earlier; only the last one has to be the error.
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back(), engine::LogLevel::Error);
}

}  // namespace
}  // namespace lastpiece
