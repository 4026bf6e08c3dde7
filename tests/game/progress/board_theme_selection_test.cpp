/*
 * Tests choosing a board theme, from the tap on a list entry to the stored guid and the redrawn
 * entries. The list builds one entry for each theme in the library from a template; a tap goes out
 * on the theme channel, where the manager makes the theme current and stores its guid, and the
 * entries then redraw. The fixture owns the model, library, channels and store that these parts
 * share. Build wakes the manager before the list, and entry indices match the order of the themes.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/gfx/image.h"
#include "engine/headless/headless_runtime.h"
#include "engine/localization/localization_settings.h"
#include "engine/render2d/sprite.h"
#include "engine/render2d/texture.h"
#include "engine/storage/save_store.h"
#include "engine/storage/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/audio/audio_test_support.h"
#include "progress/chess_board_button_ui.h"
#include "progress/chess_board_theme_manager.h"
#include "progress/language_manager.h"
#include "progress/select_board_ui.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {
namespace {

using Sound = SoundLibrary::Sound;

// Four themes named by the shipped "Themes" table, the second of them current, a theme list
// built from an entry template and the manager that carries out the choice.
class BoardThemeSelectionTest : public ::testing::Test {
 protected:
  // One order serves the themes, the library and the entries: index 0 is the default theme and
  // index 1 the current one at the start.
  static constexpr std::array<const char*, 4> kKeys = {"ClassicWood", "SlateBlue", "Mint", "Rose"};

  BoardThemeSelectionTest() {
    // Localization is process-wide, so what another test left behind is dropped before the tables
    // are loaded.
    engine::LocalizationSettings::Reset();
    engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
    engine::LocalizationSettings::SetSelectedLocale("en");
    audio = audio_testing::MakeAudioObject(
        {{Sound::PowerDrillSwitchButtonHit03, {audio_testing::MakeClip("switch", 0.1)}}},
        std::make_shared<engine::PreferencesStore>(env.folder() / "prefs"));
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      themes[i] = std::make_unique<ChessBoardThemeSO>(kKeys[i]);
      themes[i]->localizedString = engine::LocalizedString("Themes", kKeys[i]);
      // The guid identifies a theme: it is what the store keeps and what the tests compare.
      themes[i]->guid = std::string("guid-") + kKeys[i];
      // Each theme gets a sprite of its own, so comparing sprites shows which theme an entry has
      // taken its icon from.
      themes[i]->icon =
          engine::MakeSprite(engine::Texture::FromImage(kKeys[i], engine::Image(2, 2)));
      // The library holds plain pointers; the `themes` array owns the objects.
      library.chessBoardThemeSOs.push_back(themes[i].get());
    }
    library.Enable();
    model._chessBoardThemeLibrary = &library;
    model.currentChessBoardTheme = &current;
    model.defaultChessBoardTheme = themes[0].get();
    model.saveStore = store;
    // `current` is an object of its own that takes on a theme's content, so tests compare guids
    // and not addresses. Setting it here stores nothing, which the test of the selected entry
    // relies on.
    current.SetChessBoardTheme(*themes[1]);
  }
  ~BoardThemeSelectionTest() override {
    // Runs before the members are destroyed, so the engine is reset while the model, library and
    // channels are still there for its objects.
    engine::Engine::Current().Reset();
    engine::LocalizationSettings::Reset();
  }

  // The manager and the list, woken; the list builds its entries at the first frame.
  void Build() {
    // Both objects are created inactive and switched on only when their fields are set, so neither
    // component wakes without its channels and data.
    auto* managerObject = engine::GameObject::Create("ChessBoardThemeManager", nullptr, false);
    auto* manager = managerObject->AddComponent<ChessBoardThemeManager>();
    manager->_runTimeGameData = &model;
    manager->_setCurrentChessBoardThemeEvent = &setTheme;
    manager->_saveGameSettingsEvent = &saveSettings;
    manager->_saveGameDataEvent = &saveData;
    manager->_updateUIEvent = &updateUI;
    manager->deleteSavedGamesEvent = &deleteSaves;
    managerObject->SetActive(true);

    auto* page = engine::GameObject::Create("ThemePage", nullptr, false);
    content = engine::GameObject::Create("Content", page);
    engine::GameObject::Create("Placeholder", content);  // what the list replaces
    auto* list = page->AddComponent<SelectBoardUI>();
    list->_chessBoardThemeLibrary = &library;
    list->_contentTransform = &content->transform();
    list->_entryTemplate = entryTemplate;
    page->SetActive(true);
    runtime.Frame();
  }

  engine::GameObject* Child(engine::GameObject* entry, const char* name) const {
    return entry->FindChild(name);
  }
  // Valid after Build, when the content's children are the entries alone and an entry's index
  // equals its theme's.
  ChessBoardButtonUI* Entry(std::size_t i) const {
    return content->children()[i]->GetComponent<ChessBoardButtonUI>();
  }
  std::vector<ChessBoardButtonUI*> Entries() const {
    std::vector<ChessBoardButtonUI*> entries;
    for (engine::GameObject* child : content->children()) {
      if (auto* entry = child->GetComponent<ChessBoardButtonUI>()) entries.push_back(entry);
    }
    return entries;
  }
  static bool Shown(engine::GameObject* go) { return go->activeSelf(); }
  // Demands that all four parts agree. An entry with every part hidden fails this check and the
  // one for unselected alike, so the two are not opposites.
  static bool ShowsSelected(const ChessBoardButtonUI& entry) {
    return Shown(entry._buttonSelectedBackground) && Shown(entry._sectedIcon) &&
           !Shown(entry._buttonUnselectedBackground) && !Shown(entry._notSectedIcon);
  }
  static bool ShowsUnselected(const ChessBoardButtonUI& entry) {
    return !Shown(entry._buttonSelectedBackground) && !Shown(entry._sectedIcon) &&
           Shown(entry._buttonUnselectedBackground) && Shown(entry._notSectedIcon);
  }
  // A selected entry should have no click action and an unselected one exactly one. A count of 2
  // would mean that a redraw had added the action again.
  static int ClickActions(const ChessBoardButtonUI& entry) {
    return entry.gameObject()->GetComponent<engine::Button>()->onClick.listenerCount();
  }
  // Goes through the button's pointer events, press and then click, as a touch would, instead of
  // invoking the click action directly.
  static void Tap(const ChessBoardButtonUI& entry) {
    auto* button = entry.gameObject()->GetComponent<engine::Button>();
    button->OnPointerDown({{10, 10}});
    button->OnPointerClick({{10, 10}});
  }
  // Run by the template to make an entry. It ties the entry to the fixture's model, library and
  // channels, so a tap acts on the same data the tests read.
  engine::GameObject* MakeEntry() {
    auto* root = engine::GameObject::Create("ThemeEntry");
    root->AddComponent<engine::Button>();
    auto* entry = root->AddComponent<ChessBoardButtonUI>();
    entry->_chessBoardThemeLibrary = &library;
    entry->_runTimeGameData = &model;
    entry->_boardThemeNameText =
        engine::GameObject::Create("Name", root)->AddComponent<engine::UIText>();
    entry->_boardThemeIcon =
        engine::GameObject::Create("Icon", root)->AddComponent<engine::UIImage>();
    entry->_buttonSelectedBackground = engine::GameObject::Create("Selected", root);
    entry->_buttonUnselectedBackground = engine::GameObject::Create("Unselected", root);
    // The field names are easily confused: `_notSectedIcon` takes the mark for unselected entries,
    // `_sectedIcon` the one for the selected entry.
    entry->_notSectedIcon = engine::GameObject::Create("NotSelectedMark", root);
    entry->_sectedIcon = engine::GameObject::Create("SelectedMark", root);
    entry->_updateUIEvent = &updateUI;
    entry->_setCurrentChessBoardThemeEvent = &setTheme;
    return root;
  }
  // Reads the store and not the model; an empty string means that no choice was stored.
  std::string StoredChoice() const {
    return store->Load<std::string>(RunTimeGameData::kCurrentThemeKey, "");
  }

  audio_testing::AudioTestEnvironment env;
  engine::storage_testing::TempFolder folder;
  std::shared_ptr<engine::SaveStore> store = std::make_shared<engine::SaveStore>(folder.path());
  std::array<std::unique_ptr<ChessBoardThemeSO>, 4> themes;
  ChessBoardThemeLibrarySO library;
  ChessBoardThemeSO current{"CurrentChessBoardTheme"};
  RunTimeGameData model;
  engine::GameEvent updateUI{"updateUIEvent"};
  engine::StringGameEvent setTheme{"setCurrentChessBoardThemeEvent"};
  engine::GameEvent saveSettings{"saveGameSettingsEvent"};
  engine::GameEvent saveData{"saveGameDataEvent"};
  engine::GameEvent deleteSaves{"deleteSavedGamesEvent"};
  // The function captures the fixture and runs only when an entry is made, by which time the
  // members declared further down exist too.
  std::shared_ptr<const engine::Template> entryTemplate =
      std::make_shared<engine::Template>("ThemeEntry", [this] { return MakeEntry(); });
  // Declared after the data its objects use and therefore destroyed before it.
  engine::HeadlessRuntime runtime{0.1f};
  audio_testing::AudioObject audio;
  engine::GameObject* content = nullptr;
};

TEST_F(BoardThemeSelectionTest, TheListHoldsEveryThemeInLibraryOrderWithTheCurrentOneSelected) {
  Build();
  const std::vector<ChessBoardButtonUI*> entries = Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(content->FindChild("Placeholder"), nullptr);
  // The shown names come from the table and differ from the keys: "ClassicWood" appears as
  // "Classic Wood".
  const std::array<const char*, 4> names = {"Classic Wood", "Slate Blue", "Mint", "Rose"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ChessBoardButtonUI& entry = *entries[i];
    EXPECT_EQ(entry.chessBoardTheme(), themes[i].get());
    EXPECT_EQ(entry._boardThemeNameText->text, names[i]);
    EXPECT_EQ(entry._boardThemeIcon->sprite, themes[i]->icon);
    EXPECT_EQ(i == 1 ? ShowsSelected(entry) : ShowsUnselected(entry), true);
    EXPECT_EQ(ClickActions(entry), i == 1 ? 0 : 1);
  }
}

TEST_F(BoardThemeSelectionTest, TappingAnUnselectedEntryMakesItsThemeCurrentAndStoresOnlyTheGuid) {
  Build();
  // Counts both save requests, which must stay at 0: a tap stores the guid by itself without
  // asking for a save of settings or game data.
  int settingsSaves = 0;
  int dataSaves = 0;
  saveSettings.AddListener([&] { ++settingsSaves; });
  saveData.AddListener([&] { ++dataSaves; });
  Tap(*Entry(2));

  EXPECT_EQ(audio_testing::PlaysOf("switch").size(), 1u);
  EXPECT_EQ(current.guid, themes[2]->guid);
  // The content comes along with the guid, so the current theme really has the new board image.
  EXPECT_EQ(current.boardImage, themes[2]->boardImage);
  EXPECT_EQ(StoredChoice(), themes[2]->guid);
  const std::vector<ChessBoardButtonUI*> entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i == 2 ? ShowsSelected(*entries[i]) : ShowsUnselected(*entries[i]), true);
    // The roles have changed: entry 2 has lost its click action, and entry 1, selected until now,
    // has gained one.
    EXPECT_EQ(ClickActions(*entries[i]), i == 2 ? 0 : 1);
  }
  EXPECT_EQ(settingsSaves, 0);
  EXPECT_EQ(dataSaves, 0);
}

TEST_F(BoardThemeSelectionTest, TappingTheSelectedEntryDoesNothing) {
  Build();
  Tap(*Entry(1));
  EXPECT_TRUE(audio_testing::PlaysOf("switch").empty());
  EXPECT_EQ(current.guid, themes[1]->guid);
  // The current theme was set directly and never stored, so the key would exist only if the tap
  // had made a choice.
  EXPECT_FALSE(store->KeyExists(RunTimeGameData::kCurrentThemeKey));
}

TEST_F(BoardThemeSelectionTest, AChangeOfLanguageRenamesEveryEnabledEntry) {
  LanguageManager::Init();
  Build();
  Entry(3)->gameObject()->SetActive(false);
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("pt"));
  // The locale is set on the settings directly, so the test raises the language change that the
  // entries listen to.
  LanguageManager::onLanguageChange.Raise();
  EXPECT_EQ(Entry(0)->_boardThemeNameText->text, "Madeira clássica");
  EXPECT_EQ(Entry(1)->_boardThemeNameText->text, "Azul ardósia");
  EXPECT_EQ(Entry(2)->_boardThemeNameText->text, "Menta");
  EXPECT_EQ(Entry(3)->_boardThemeNameText->text, "Rose");  // disabled: not listening
  // Enabling again does not redraw, but the entry listens again.
  Entry(3)->gameObject()->SetActive(true);
  EXPECT_EQ(Entry(3)->_boardThemeNameText->text, "Rose");
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("es"));
  LanguageManager::onLanguageChange.Raise();
  EXPECT_EQ(Entry(3)->_boardThemeNameText->text, "Rosa");
}

TEST_F(BoardThemeSelectionTest, AResetSelectsTheDefaultThemeSavesAndRedraws) {
  Build();
  // Moves away from the starting theme first, so that the reset has a tapped and stored choice to
  // undo.
  Tap(*Entry(3));
  // The listeners are added after the tap, so the list holds only what the reset raises, in order:
  // settings, data and then the redraw.
  std::vector<std::string> raised;
  saveSettings.AddListener([&] { raised.push_back("settings"); });
  saveData.AddListener([&] { raised.push_back("data"); });
  updateUI.AddListener([&] { raised.push_back("ui"); });
  deleteSaves.Raise();
  EXPECT_EQ(current.guid, themes[0]->guid);
  EXPECT_EQ(StoredChoice(), themes[0]->guid);
  EXPECT_EQ(raised, (std::vector<std::string>{"settings", "data", "ui"}));
  EXPECT_TRUE(ShowsSelected(*Entry(0)));
  EXPECT_TRUE(ShowsUnselected(*Entry(3)));
}

TEST_F(BoardThemeSelectionTest, AnEntryOfAThemeTheLibraryLacksShowsNeitherStateAndTakesNoTap) {
  Build();
  ChessBoardButtonUI& entry = *Entry(2);
  // Uses an entry that already shows "Mint" and has a click action. The unknown guid must take
  // away the theme, both looks and the action, leaving only the old name and icon.
  entry.Configure("guid-unknown");
  EXPECT_EQ(entry.chessBoardTheme(), nullptr);
  EXPECT_FALSE(Shown(entry._buttonSelectedBackground) || Shown(entry._sectedIcon) ||
               Shown(entry._buttonUnselectedBackground) || Shown(entry._notSectedIcon));
  EXPECT_EQ(ClickActions(entry), 0);
  EXPECT_EQ(entry._boardThemeNameText->text, "Mint");  // its previous name and icon stay
  EXPECT_EQ(entry._boardThemeIcon->sprite, themes[2]->icon);
}

}  // namespace
}  // namespace lastpiece
