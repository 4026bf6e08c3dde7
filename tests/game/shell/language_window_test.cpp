/*
 * Tests the language window, and the texts built with the same helpers, on top of a real store and
 * language manager. A tap asks the manager for a language. Once the texts are ready, the stored
 * locale, a cloud request, the selection marks and the captions follow from that one change.
 * Buttons listen only while they are shown and redraw when shown again, so a test has to mind
 * whether the window is visible when the language changes.
 */
#include "screens/language_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gfx/image.h"
#include "engine/render2d/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/progress/save_fixture.h"
#include "shell/language_button_ui.h"
#include "shell/language_config_so.h"
#include "shell/select_language_ui.h"

namespace lastpiece::testing {
namespace {

// The pixels do not matter. Each call makes a sprite of its own, and the tests compare which
// sprite an image holds.
engine::SpritePtr Flag(const std::string& name) {
  return engine::MakeSprite(engine::Texture::FromImage(name, engine::Image(3, 2)));
}

// The language window over a library of English (one flag), Portuguese (two) and Spanish (none),
// on a save system and language manager with real files.
class LanguageWindowTest : public SaveSystemTest {
 protected:
  // Build, which sets up the save system and the language manager, is left to each test, because
  // one of them needs it without a language applied.
  void SetUp() override {
    english.locale = Locales::English;
    english.title = "English";
    english.flagIcon01 = Flag("en");
    portuguese.locale = Locales::Portuguese;
    portuguese.title = "Português";
    portuguese.flagIcon01 = Flag("pt");
    portuguese.flagIcon02 = Flag("br");
    spanish.locale = Locales::Spanish;
    spanish.title = "Español";
    // The library holds plain pointers to fixture members, so the configs must stay alive as long
    // as a window uses them.
    localeLibrary.languageConfigs = {&english, &portuguese, &spanish};
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // Returns the window shown and one frame on, so that its buttons are in the list and drawn.
  LanguageWindow Open() {
    LanguageWindow w = BuildLanguageWindow(canvas, &localeLibrary);
    w.modal.root->SetActive(true);
    runtime.Frame();
    return w;
  }

  // Follows the order of the list's children and skips any without the component, so a button's
  // index can be compared with its place in the library.
  static std::vector<LanguageButtonUI*> Buttons(const LanguageWindow& w) {
    std::vector<LanguageButtonUI*> buttons;
    engine::Transform* list = w.select->_contentTransform.get();
    for (int i = 0; i < list->childCount(); ++i) {
      if (auto* b = list->GetChild(i)->gameObject()->GetComponent<LanguageButtonUI>()) {
        buttons.push_back(b);
      }
    }
    return buttons;
  }

  // Reads the object's own flag and not its parents', so a mark can count as shown inside a hidden
  // window. The test of the hidden window depends on this.
  static bool Shown(const engine::Handle<engine::GameObject>& go) { return go.get()->activeSelf(); }

  // Selected looks exactly selected, unselected exactly unselected.
  static void ExpectSelected(LanguageButtonUI* b, bool selected) {
    const std::string title = b->_languageText.get()->text;
    EXPECT_EQ(Shown(b->_buttonSelectedBackground), selected) << title;
    EXPECT_EQ(Shown(b->_sectedIcon), selected) << title;
    EXPECT_EQ(Shown(b->_buttonUnselectedBackground), !selected) << title;
    EXPECT_EQ(Shown(b->_notSectedIcon), !selected) << title;
  }

  // Checks all the buttons, so a mark left behind on the old language is noticed too. An index of
  // -1 matches none and expects each one unselected.
  static void ExpectSelection(const std::vector<LanguageButtonUI*>& buttons, int selected) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
      ExpectSelected(buttons[static_cast<std::size_t>(i)], i == selected);
    }
  }

  static void Tap(LanguageButtonUI* b) { b->_button.get()->onClick.Invoke(); }

  // The default of -9 keeps a missing entry apart from a stored locale such as 2 for Spanish.
  int StoredLocale() const { return store->Load<int>(SaveSystem::kLocaleKey, -9); }

  LanguageConfigSO english, portuguese, spanish;
  LocaleLibrarySO localeLibrary;
  engine::GameObject* canvas = nullptr;
};

TEST_F(LanguageWindowTest, OneButtonPerLanguageInLibraryOrderWithTheCurrentOneSelected) {
  Build();
  // The language is set before the window exists, so the mark on Portuguese must come from the
  // first drawing and not from a change notice.
  LanguageManager::ChangeLocale(Locales::Portuguese);
  const LanguageWindow w = Open();
  const std::vector<LanguageButtonUI*> buttons = Buttons(w);
  ASSERT_EQ(buttons.size(), 3u);
  const char* titles[] = {"English", "Português", "Español"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->_languageText.get()->text, titles[i]);
    EXPECT_EQ(buttons[i]->languageConfig(), localeLibrary.languageConfigs[i]);
  }
  ExpectSelection(buttons, 1);

  // Flags: English one, Portuguese both, Spanish none; a flag without a picture stays hidden.
  const auto flagShown = [](const engine::Handle<engine::UIImage>& image) {
    return image.get()->gameObject()->activeSelf();
  };
  EXPECT_TRUE(flagShown(buttons[0]->_flagImage01));
  EXPECT_FALSE(flagShown(buttons[0]->_flagImage02));
  EXPECT_EQ(buttons[0]->_flagImage01.get()->sprite, english.flagIcon01);
  EXPECT_TRUE(flagShown(buttons[1]->_flagImage02));
  EXPECT_EQ(buttons[1]->_flagImage02.get()->sprite, portuguese.flagIcon02);
  EXPECT_FALSE(flagShown(buttons[2]->_flagImage01));
  EXPECT_FALSE(flagShown(buttons[2]->_flagImage02));
}

TEST_F(LanguageWindowTest, TappingALanguageSwitchesStoresAndMovesTheMark) {
  Build();
  LanguageManager::ChangeLocale(Locales::Portuguese);
  const LanguageWindow w = Open();
  const std::vector<LanguageButtonUI*> buttons = Buttons(w);
  // The setup and the first change of language may already have asked for cloud saves, so only the
  // difference is checked.
  const int savesBefore = cloudRequests;

  Tap(buttons[2]);
  runtime.Frame();
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Spanish);
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), "es");
  EXPECT_EQ(StoredLocale(), 2);
  EXPECT_EQ(cloudRequests, savesBefore + 1);
  ExpectSelection(buttons, 2);
  // The window's own texts followed too.
  EXPECT_EQ(w.modal.panel->GetComponentInChildren<engine::UIText>()->text, "Idioma");

  // The current language again: nothing stored, nothing redrawn.
  store->Save(SaveSystem::kLocaleKey, 7);
  Tap(buttons[2]);
  runtime.Frame();
  EXPECT_EQ(StoredLocale(), 7);
  EXPECT_EQ(cloudRequests, savesBefore + 1);
}

TEST_F(LanguageWindowTest, WhileTheTextsAreNotReadyASecondTapIsIgnored) {
  Build();
  const LanguageWindow w = Open();
  const std::vector<LanguageButtonUI*> buttons = Buttons(w);
  ExpectSelection(buttons, 0);
  engine::LocalizationSettings::Reset();  // the texts load again: the change waits
  Tap(buttons[1]);
  // The first change is still waiting for its texts, and this tap is dropped, not queued: once the
  // texts are there, Portuguese is applied and Spanish never follows.
  Tap(buttons[2]);
  runtime.Frame();
  // The mark stays on English while the change waits, since it follows the applied language and
  // not the tap.
  ExpectSelection(buttons, 0);
  engine::LocalizationSettings::Initialize(LP_CONTENT_DIR);
  runtime.Frame();
  EXPECT_EQ(LanguageManager::currentLocale, Locales::Portuguese);
  ExpectSelection(buttons, 1);
}

TEST_F(LanguageWindowTest, BeforeAnyLanguageIsAppliedNoButtonIsSelected) {
  // Passing false leaves the current locale at None, which no config in the library has.
  Build(false);
  ASSERT_EQ(LanguageManager::currentLocale, Locales::None);
  ExpectSelection(Buttons(Open()), -1);
}

TEST_F(LanguageWindowTest, AHiddenWindowRedrawsWhenShownAgain) {
  Build();
  const LanguageWindow w = Open();
  const std::vector<LanguageButtonUI*> buttons = Buttons(w);
  w.modal.root->SetActive(false);
  LanguageManager::ChangeLocale(Locales::Spanish);
  runtime.Frame();
  // Hidden buttons do not listen; showing them draws the change.
  EXPECT_TRUE(Shown(buttons[0]->_buttonSelectedBackground));
  w.modal.root->SetActive(true);
  // No frame runs between showing the window and this check, so the redraw has to happen within
  // SetActive itself.
  ExpectSelection(buttons, 2);
}

TEST_F(LanguageWindowTest, SetConfigRegistersTheClickOnceHoweverOftenItRuns) {
  Build();
  const LanguageWindow w = Open();
  LanguageButtonUI* b = Buttons(w)[1];
  // The window has already given this button its config, so both calls are repeats. If each added
  // a listener, the count would be 4 instead of 2.
  b->SetConfig(&portuguese);
  b->SetConfig(&portuguese);
  // Its own listener and the click sound's.
  EXPECT_EQ(b->_button.get()->onClick.listenerCount(), 2);
}

// Every label, button and face made at build time follows a change of language at once, and a
// hidden one catches up when shown; a fixed text stays as it is.
TEST_F(LanguageWindowTest, TextsMadeAtBuildTimeFollowTheLanguage) {
  Build();
  // A caption wrapped in UiText is looked up again for each language, while the plain string of
  // the next label is kept as given.
  engine::UIText* label = AddLabel(canvas, "Label", UiText("Resume"), 40, {}, {400, 100});
  engine::UIText* fixed = AddLabel(canvas, "Fixed", "lastpiece", 40, {}, {400, 100});
  engine::Button* button = AddTextButton(canvas, "Button", UiText("Restart"), {400, 100}, {});
  engine::Button* face = AddFaceButton(canvas, "Face", [](float) { return engine::Image(); },
                                       UiText("Undo"), {200, 200}, {});
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", canvas, false);
  engine::UIText* later = AddLabel(hidden, "Later", UiText("Cancel"), 40, {}, {400, 100});
  runtime.Frame();
  // The caption is part of the face's picture, so a new language shows up as a different sprite
  // and not as a changed text.
  const engine::SpritePtr englishFace = face->GetComponent<engine::UIImage>()->sprite;
  const auto buttonText = [button] {
    return button->gameObject()->GetComponentInChildren<engine::UIText>()->text;
  };
  EXPECT_EQ(label->text, "Resume");
  EXPECT_EQ(buttonText(), "Restart");

  LanguageManager::ChangeLocale(Locales::Portuguese);
  // Looks the expected text up instead of spelling it out, so a reworded translation does not
  // break the test.
  const auto pt = [](const char* key) {
    return engine::LocalizationSettings::GetLocalizedString("UI", key);
  };
  // No frame has run since the change, so the label must have been updated during ChangeLocale
  // itself.
  EXPECT_EQ(label->text, pt("Resume"));
  EXPECT_NE(label->text, "Resume");
  EXPECT_EQ(buttonText(), pt("Restart"));
  EXPECT_EQ(fixed->text, "lastpiece");
  EXPECT_NE(face->GetComponent<engine::UIImage>()->sprite, englishFace);
  // The label was hidden during the change and could not follow it, so showing it must bring its
  // text up to date at once.
  hidden->SetActive(true);
  EXPECT_EQ(later->text, pt("Cancel"));

  // The same caption again makes no new face.
  const engine::SpritePtr portugueseFace = face->GetComponent<engine::UIImage>()->sprite;
  // Hiding and showing runs the same catching up, now with an unchanged language. The sprite must
  // stay the same object, or each showing would draw the face again.
  face->gameObject()->SetActive(false);
  face->gameObject()->SetActive(true);
  EXPECT_EQ(face->GetComponent<engine::UIImage>()->sprite, portugueseFace);
}

}  // namespace
}  // namespace lastpiece::testing
