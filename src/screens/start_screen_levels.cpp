/*
 * Fills the difficulty page: a heading, four cards with progress, a grid of menu buttons and two
 * links below. Everything is placed by its distance from the top of the page, so the constants for
 * cards and menu have to fit together. The cards only create bars and labels; these are collected
 * and handed to one LevelSelectUI, together with the shared progress values. Clicks go the other
 * way, to the page controller for the cards, and to the menu controller or directly to a window
 * for the menu. Two placing helpers are also used by other parts of the start screen.
 */
#include <array>
#include <string>

#include "audio/click_sound.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/progress_bar.h"
#include "foundation/shared_keys.h"
#include "game_ui/tutorial_controller.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_content.h"
#include "screens/game_content.h"
#include "screens/game_ui_widgets.h"
#include "screens/start_screen_parts.h"
#include "shell/level_select_ui.h"
#include "shell/menu_controller.h"
#include "shell/page_controller.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kHeadingTop = 10;
constexpr float kHeadingSize = 56;
constexpr Vec2 kCardSize{960, 165};
constexpr float kCardsTop = 120;
// Card height plus a gap of 20. The fourth card starts at 120 + 3 * 185 = 675 and ends at 840,
// which leaves 40 units before the menu; a taller card or a fifth one would need the menu moved
// down.
constexpr float kCardStep = 185;
constexpr float kIconSize = 112;
constexpr float kNameSize = 50;
constexpr float kCountSize = 40;
constexpr Vec2 kBarSize{620, 24};
constexpr Vec2 kMenuButton{465, 112};
constexpr float kMenuTop = 880;
constexpr float kMenuStep = 130;
constexpr float kMenuTextSize = 40;
constexpr Vec2 kLinkButton{465, 84};
constexpr float kLinkTextSize = 32;
constexpr float kCornerRadius = 28;

ProgressBar* AddBar(GameObject* card, Vec2 position) {
  GameObject* track = GameObject::Create("ProgressBar", card);
  Place(track, {0.5f, 0.5f}, kBarSize, position);
  // Half the bar's height, 12 units, which makes the ends fully round.
  const float radius = kBarSize.y / 2;
  AddPicture(track, PanelSprite("Level bar track", kBarSize,
                                {.cornerRadius = radius, .fill = ui_look::kBackground}));
  GameObject* fillObject = GameObject::Create("Fill", track);
  Stretch(fillObject);
  // No fill colour is given for this sprite; the colour goes to the ProgressBar below instead.
  engine::UIImage* fill =
      AddPicture(fillObject, PanelSprite("Level bar fill", kBarSize, {.cornerRadius = radius}));
  // Uncovers the picture from the side in place of resizing it, so the rounded shape is not
  // squeezed at low values.
  fill->fillMethod = engine::UIImage::FillMethod::Horizontal;
  // The bar is empty until progress is reported to it.
  fill->SetFillAmount(0);
  auto* bar = track->AddComponent<ProgressBar>();
  bar->fill = fill;
  bar->color = ui_look::kAccentBorder;
  return bar;
}

struct Card {
  ProgressBar* bar = nullptr;
  engine::UIText* count = nullptr;
};

// One difficulty: its badge, its name, "solved/total" and the bar; a click opens its puzzles.
Card BuildCard(GameObject* page, const LevelsSO& set, int row, void (PageController::*open)(),
               PageController* pages) {
  // Used for the object and sprite names only; the text the player sees comes from the set's own
  // localization reference.
  const std::string name = std::string(DifficultName(set.difficult));
  GameObject* go = GameObject::Create(name + "Card", page);
  PlaceFromTop(go, kCardSize, kCardsTop + kCardStep * static_cast<float>(row));
  auto* panel = go->AddComponent<engine::UIImage>();
  panel->sprite = PanelSprite(name + " card", kCardSize,
                              {.cornerRadius = kCornerRadius,
                               .fill = ui_look::kButton,
                               .borderWidth = 3,
                               .border = ui_look::kButtonBorder});
  auto* button = go->AddComponent<engine::Button>();
  // The card does not know its difficulty here: the method to call comes in as a member pointer.
  // The page controller has to live as long as the button.
  button->onClick.AddListener([pages, open] { (pages->*open)(); });
  go->AddComponent<ClickSound>()->_sound = ui_look::kClickSound;

  // Positions inside the card count from its centre, so the left edge is at -480. The icon's
  // centre follows as -480 + 30 + 56 = -394.
  const float left = -kCardSize.x / 2;
  GameObject* icon = GameObject::Create("Icon", go);
  Place(icon, {0.5f, 0.5f}, {kIconSize, kIconSize}, {left + 30 + kIconSize / 2, 0});
  AddPicture(icon, set.icon)->preserveAspect = true;
  // A margin of 30, the icon's 112 and a gap of 30 put the text's left edge at -308. Name and bar
  // are both 620 wide and so end together at 312.
  const float textLeft = left + 60 + kIconSize;
  const float textWidth = kBarSize.x;
  engine::UIText* title = AddLabel(
      go, "Name", ScreenText::Entry(set.stringReference.table(), set.stringReference.entry()),
      kNameSize, ui_look::kInk, {textWidth, 70}, {textLeft + textWidth / 2, 26},
      engine::Alignment::MiddleLeft);
  title->bold = true;
  Card card;
  card.bar = AddBar(go, {textLeft + kBarSize.x / 2, -42});
  // What is left between the bar's end and the right margin: 480 - 312 - 30 = 138 units.
  const float countWidth = kCardSize.x / 2 - (textLeft + textWidth) - 30;
  // The label is 150 units wider than that free space and reaches back over the end of the name's
  // box, from 162 to 450. As it is aligned to the right, a long count grows to the left and keeps
  // its margin. It starts empty and is filled through LevelSelectUI.
  card.count =
      AddLabel(go, "Count", "", kCountSize, ui_look::kMutedInk, {countWidth + 150, 70},
               {kCardSize.x / 2 - 30 - (countWidth + 150) / 2, 26}, engine::Alignment::MiddleRight);
  return card;
}

engine::Button* AddMenuButton(GameObject* page, const char* name, const char* textKey, int row,
                              int column) {
  // Two columns mirrored about the centre: 232.5 + 15 = 247.5 units to each side. That leaves 30
  // between them, and the outer edges at 480 line up with the 960 wide cards.
  const float x = (column == 0 ? -1.0f : 1.0f) * (kMenuButton.x / 2 + 15);
  const float y = kMenuTop + kMenuStep * static_cast<float>(row);
  // The slot takes the position from the top of the page, and the button then sits in its middle
  // at offset zero, because the button helper has no top-based placing.
  GameObject* slot = GameObject::Create(std::string(name) + "Slot", page);
  PlaceFromTop(slot, kMenuButton, y, x);
  return AddSmallTextButton(slot, name, UiText(textKey), kMenuButton, {}, kMenuTextSize);
}

void BuildMenuButtons(GameObject* page, MenuController* menu, const MenuExtras& extras) {
  TutorialController* demo = extras.tutorialDemo;
  // The window is opened before the demo is started, so the demo plays in an opened window.
  // Without a demo the button just opens the window.
  AddMenuButton(page, "HowToPlay", "HowToPlay", 0, 0)->onClick.AddListener([menu, demo] {
    menu->OpenTutorialWindow();
    if (demo) demo->PlayTutotorial();
  });
  AddMenuButton(page, "Statistics", "Statistics", 0, 1)->onClick.AddListener([menu] {
    menu->OpenStatisticsWindow();
  });
  AddMenuButton(page, "Language", "Language", 1, 0)->onClick.AddListener([menu] {
    menu->OpenSelectLanguageWindow();
  });
  AddMenuButton(page, "ResetProgress", "ResetProgress", 1, 1)->onClick.AddListener([menu] {
    menu->OpenDeleteSavedGamesWindow();
  });
  GameObject* quit = extras.quitWindow;
  // The window may be absent from the extras; the test at the click then makes the button do
  // nothing.
  AddMenuButton(page, "Quit", "Quit", 2, 0)->onClick.AddListener([quit] {
    if (quit) quit->SetActive(true);
  });
  GameObject* rateWindow = extras.rateWindow;
  engine::Button* rate = AddMenuButton(page, "Rate", "Rate", 2, 1);
  rate->onClick.AddListener([rateWindow] {
    if (rateWindow) rateWindow->SetActive(true);
  });
  // The controller gets the slot and not the button itself, so whatever it does to that object
  // applies to the whole grid cell.
  menu->_rateAndReviewButtonGO = rate->gameObject()->parent();

  // Starts below the three button rows: 880 + 3 * 130 + 10 = 1280, while the last row ends at 1140
  // + 112 = 1252.
  const float linksTop = kMenuTop + kMenuStep * 3 + 10;
  GameObject* privacy = GameObject::Create("PrivacySlot", page);
  PlaceFromTop(privacy, kLinkButton, linksTop, -(kLinkButton.x / 2 + 15));
  AddSmallTextButton(privacy, "PrivacyPolicy", UiText("PrivacyPolicy"), kLinkButton, {},
                     kLinkTextSize)
      ->onClick.AddListener([menu] { menu->OpenPrivacyPolicyPage(); });
  GameObject* terms = GameObject::Create("TermsSlot", page);
  PlaceFromTop(terms, kLinkButton, linksTop, kLinkButton.x / 2 + 15);
  AddSmallTextButton(terms, "TermsOfService", UiText("TermsOfService"), kLinkButton, {},
                     kLinkTextSize)
      ->onClick.AddListener([menu] { menu->OpenTermsOfServicePage(); });
}

}  // namespace

// Anchor and pivot are both the top centre, so top is the distance from the parent's upper edge to
// the object's upper edge, whatever its height. It is negated because y grows upwards: a card with
// top 120 and height 165 covers 120 to 285 below the edge. x shifts the object from the centre
// line.
void PlaceFromTop(GameObject* go, Vec2 size, float top, float x) {
  Place(go, {0.5f, 1}, size, {x, -top}, {0.5f, 1});
}

engine::Button* AddSmallTextButton(GameObject* parent, const std::string& name,
                                   const ScreenText& text, Vec2 size, Vec2 position,
                                   float textSize) {
  engine::Button* button = AddTextButton(parent, name, text, size, position);
  // The size is changed after the button is built, and the label is found by its object name. If
  // the button has no child called "Text" it keeps its usual size, so a renamed label would
  // silently undo the smaller text.
  if (GameObject* label = button->gameObject()->FindChild("Text")) {
    label->GetComponent<engine::UIText>()->fontSize = textSize;
  }
  return button;
}

// Expects content.sets to hold four sets in the order Easy, Intermediate, Advanced, Expert, none
// of them null, as each is dereferenced. The page should still be inactive under its root, so that
// LevelSelectUI has its fields before it wakes.
void BuildDifficultyPage(GameObject* page, const GameContent& content, PageController* pages,
                         MenuController* menu, const MenuExtras& extras) {
  GameObject* heading = GameObject::Create("HeadingSlot", page);
  PlaceFromTop(heading, {1000, 100}, kHeadingTop);
  AddLabel(heading, "Heading", UiText("ChooseDifficulty"), kHeadingSize, ui_look::kInk, {1000, 100})
      ->bold = true;

  // The order has to match content.sets, because one index picks the set, the row and the method;
  // otherwise a card would open another difficulty's puzzles.
  const std::array<void (PageController::*)(), 4> opens = {
      &PageController::OpenEasyPuzzlesPage, &PageController::OpenIntermediatePuzzlesPage,
      &PageController::OpenAdvancedPuzzlesPage, &PageController::OpenExpertPuzzlesPage};
  std::array<Card, 4> cards;
  for (int i = 0; i < 4; ++i) {
    cards[static_cast<std::size_t>(i)] = BuildCard(page, *content.sets[static_cast<std::size_t>(i)],
                                                   i, opens[static_cast<std::size_t>(i)], pages);
  }
  auto* levels = page->AddComponent<LevelSelectUI>();
  levels->_easyLevelProgressBar = cards[0].bar;
  levels->_intermediateLevelProgressBar = cards[1].bar;
  levels->_advancedLevelProgressBar = cards[2].bar;
  levels->_expertLevelProgressBar = cards[3].bar;
  levels->_easyLevelProgressText = cards[0].count;
  levels->_intermediateLevelProgressText = cards[1].count;
  levels->_advancedLevelProgressText = cards[2].count;
  levels->_expertLevelProgressText = cards[3].count;
  // The same shared variables the statistics manager is wired to, so the cards show its values
  // without a copy being passed along.
  levels->_maxLevelEasy = &Shared(keys::maxLevelEasy);
  levels->_maxLevelIntermediate = &Shared(keys::maxLevelIntermediate);
  levels->_maxLevelAdvanced = &Shared(keys::maxLevelAdvanced);
  levels->_maxLevelExpert = &Shared(keys::maxLevelExpert);
  levels->_totalPuzzlesSolvedEasy = &Shared(keys::totalPuzzlesSolvedEasy);
  levels->_totalPuzzlesSolvedIntermediate = &Shared(keys::totalPuzzlesSolvedIntermediate);
  levels->_totalPuzzlesSolvedAdvanced = &Shared(keys::totalPuzzlesSolvedAdvanced);
  levels->_totalPuzzlesSolvedExpert = &Shared(keys::totalPuzzlesSolvedExpert);
  // The channel on which a refresh of the cards is requested; the statistics manager holds the
  // same one.
  levels->_updateLevelsProgressBars = &Shared(keys::updateLevelsProgressBars);

  BuildMenuButtons(page, menu, extras);
}

}  // namespace lastpiece
