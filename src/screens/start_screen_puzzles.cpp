/*
 * Builds the puzzle page as three stacked blocks: a header for the current set, a paged list of
 * puzzle icons and a page counter beneath it. BuildPuzzlePage makes the header first, then an
 * inactive list object that it fills with a page view and a PuzzlesScrollUI, and turns the list on
 * last. Pages and icons are not created here: the scroll component receives two templates whose
 * lambdas build them on demand. Header and list are joined by the same current-level object and
 * the same list-update event, so a change of set can reach both.
 */
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "game_ui/level_info_ui.h"
#include "screens/game_content.h"
#include "screens/game_ui_widgets.h"
#include "screens/start_screen_parts.h"
#include "shell/page_controller.h"
#include "shell/page_view_counter.h"
#include "shell/puzzle_button_controller.h"
#include "shell/puzzles_scroll_ui.h"

namespace lastpiece {
namespace {

using engine::GameObject;
using engine::Vec2;

// Vertical layout in units below the page's top: the header covers 10 to 140, the list 160 to 1360
// and the counter 1380 to 1480. The counter's place is derived from the list, but kListTop is a
// number of its own and has to stay below the header when that grows.
constexpr float kHeaderTop = 10;
constexpr Vec2 kHeaderSize{1000, 130};
constexpr Vec2 kBackButton{220, 110};
constexpr float kHeaderIconSize = 110;
constexpr float kHeaderTextSize = 56;
constexpr float kListTop = 160;
constexpr float kListHeight = 1200;
// Three columns of four rows: with paddings that add up to the spacing, the page formula's
// count of whole cells is what the grid shows inside the panel.
constexpr Vec2 kGridPanel{880, 1170};
// A cell and its spacing take 290 units, so three columns need 870 of the panel's 880 and four
// rows need 1160 of its 1170. With only 10 units to spare each way, a slightly larger cell, gap or
// padding loses a column or a row.
constexpr Vec2 kCell{250, 250};
constexpr Vec2 kSpacing{40, 40};
constexpr engine::Padding kPadding{20, 20, 20, 20};
constexpr float kNumberSize = 96;
constexpr Vec2 kStarSize{72, 72};
// Stars are drawn at 96 pixels and shown 72 units wide.
constexpr int kStarPx = 96;
constexpr float kCornerRadius = 32;
constexpr float kUnlitStarAlpha = 0.35f;
constexpr float kCounterGap = 20;
constexpr Vec2 kTurnButton{150, 100};
constexpr float kTurnSpacing = 250;
constexpr float kCounterTextSize = 44;
constexpr float kArrowTextSize = 64;

// A page: a rectangle the page view sizes, with the grid panel in its middle.
std::shared_ptr<engine::Template> PageTemplate() {
  // The page gets a bare RectTransform because its size is set from outside. The grid takes its
  // name from PuzzlesScrollUI's own constant, so both sides keep agreeing on it, and hangs from
  // the page's top edge: in a page of the list's 1200 units the 1170-unit panel leaves 30 free at
  // the bottom.
  return std::make_shared<engine::Template>("PuzzlePage", [] {
    GameObject* page = GameObject::Create("Page");
    page->AddComponent<engine::RectTransform>();
    GameObject* grid = GameObject::Create(PuzzlesScrollUI::kGridPanelName, page);
    Place(grid, {0.5f, 1}, kGridPanel, {}, {0.5f, 1});
    return page;
  });
}

// An icon: a panel button with the puzzle's number and a star under it, lit once solved.
std::shared_ptr<engine::Template> IconTemplate() {
  // The three sprites are made once, outside the lambda, and captured by value. The icons built
  // from this template therefore share them instead of drawing a panel and two stars for each
  // puzzle, and the template keeps them at hand after this function returns.
  const engine::SpritePtr panel = PanelSprite("Puzzle icon", kCell,
                                              {.cornerRadius = kCornerRadius,
                                               .fill = ui_look::kButton,
                                               .borderWidth = 3,
                                               .border = ui_look::kButtonBorder});
  const engine::SpritePtr lit = SpriteOf("Puzzle star lit", StarImage(kStarPx, ui_look::kLitStar));
  engine::Color unlitColor = ui_look::kMutedInk;
  unlitColor.a = kUnlitStarAlpha;
  const engine::SpritePtr unlit = SpriteOf("Puzzle star unlit", StarImage(kStarPx, unlitColor));
  return std::make_shared<engine::Template>("PuzzleIcon", [panel, lit, unlit] {
    // Created inactive and switched on only after the controller's fields are filled, so that code
    // run on activation doesn't meet null pointers.
    GameObject* icon = GameObject::Create("Level", nullptr, false);
    Place(icon, {0.5f, 0.5f}, kCell);
    auto* background = icon->AddComponent<engine::UIImage>();
    background->sprite = panel;
    auto* button = icon->AddComponent<engine::Button>();
    button->targetGraphic = background;
    // The number's box is raised by 30 and spans -30 to 90 from the cell's centre; the star spans
    // -106 to -34, which leaves 4 units between them. The text stays empty here, since the puzzle
    // isn't known until the icon is set up.
    engine::UIText* number =
        AddLabel(icon, "Number", "", kNumberSize, ui_look::kInk, {kCell.x - 20, 120}, {0, 30});
    number->bold = true;
    auto* controller = icon->AddComponent<PuzzleButtonController>();
    controller->_clickSound = ui_look::kClickSound;
    controller->_backgroundEnabled = background;
    controller->_levelNumberEnabled = number;
    // Both stars sit at the same spot, one over the other, so the controller has to show one and
    // hide the other.
    controller->_starIconEnabled = AddPicture(icon, "StarOn", lit, kStarSize, {0, -70});
    controller->_starIconDisabled = AddPicture(icon, "StarOff", unlit, kStarSize, {0, -70});
    controller->_setupPlayAsWindowEvent = &Shared(keys::setupPlayAsWindowEvent);
    controller->_savePuzzleInstanceGameEvent = &Shared(keys::savePuzzleInstanceGameEvent);
    icon->SetActive(true);
    return icon;
  });
}

// Under the list: the page in front out of how many, between buttons that turn the pages.
void BuildCounter(GameObject* page, engine::PageView* view) {
  GameObject* row = GameObject::Create("PageCounter", page);
  PlaceFromTop(row, {1000, kTurnButton.y}, kListTop + kListHeight + kCounterGap);
  auto* counter = row->AddComponent<PageViewCounter>();
  counter->_pageView = view;
  // The turn buttons' inner edges are at -175 and 175, a gap of 350. The label is 2 * 250 - 150 -
  // 20 = 330 wide, which keeps 10 units clear on either side.
  counter->_counterText = AddLabel(row, "Counter", "", kCounterTextSize, ui_look::kMutedInk,
                                   {2 * kTurnSpacing - kTurnButton.x - 20, kTurnButton.y});
  counter->_previousButton = AddSmallTextButton(row, "PreviousPage", "\u2039", kTurnButton,
                                                {-kTurnSpacing, 0}, kArrowTextSize);
  counter->_nextButton =
      AddSmallTextButton(row, "NextPage", "\u203A", kTurnButton, {kTurnSpacing, 0}, kArrowTextSize);
}

void BuildHeader(GameObject* page, const GameContent& content, PageController* pages) {
  GameObject* header = GameObject::Create("Header", page);
  PlaceFromTop(header, kHeaderSize, kHeaderTop);
  // The button is flush with the header's left edge: its centre is at -500 + 110 = -390. The
  // listener holds a raw pointer, so the page controller must outlive this button.
  AddSmallTextButton(header, "Back", UiText("Back"), kBackButton,
                     {-kHeaderSize.x / 2 + kBackButton.x / 2, 0}, ui_look::kButtonTextSize)
      ->onClick.AddListener([pages] { pages->OpenSelectLevelPage(); });
  // Running sum from the left edge: back button, gap of 40, icon, gap of 20, giving -500 + 220 +
  // 40 + 110 + 20 = -110. The icon's centre is then counted back from it, -110 - 20 - 55 = -185.
  const float textLeft = -kHeaderSize.x / 2 + kBackButton.x + 40 + kHeaderIconSize + 20;
  engine::UIImage* icon = AddPicture(header, "Icon", nullptr, {kHeaderIconSize, kHeaderIconSize},
                                     {textLeft - 20 - kHeaderIconSize / 2, 0});
  // The icon box is square; this keeps a picture of other proportions from being stretched to fill
  // it.
  icon->preserveAspect = true;
  // The name takes what is left up to the header's right edge: 500 + 110 = 610 units, centred at
  // 195.
  const float textWidth = kHeaderSize.x / 2 - textLeft;
  engine::UIText* name =
      AddLabel(header, "SetName", "", kHeaderTextSize, ui_look::kInk, {textWidth, kHeaderSize.y},
               {textLeft + textWidth / 2, 0}, engine::Alignment::MiddleLeft);
  name->bold = true;
  auto* info = header->AddComponent<LevelInfoUI>();
  info->_levelIcon = icon;
  info->_levelText = name;
  info->_currentLevel = content.currentLevels;
  info->_updatePuzzleListEvent = &Shared(keys::updatePuzzleListEvent);
}

}  // namespace

PuzzlesScrollUI* BuildPuzzlePage(GameObject* page, const GameContent& content,
                                 PageController* pages, GameObject* playAsWindow) {
  BuildHeader(page, content, pages);
  // Starts inactive so the components below can be added and wired in any order before the list
  // goes live.
  GameObject* list = GameObject::Create("PuzzleList", page, false);
  auto* rect = list->AddComponent<engine::RectTransform>();
  // Anchored to both top corners with a width delta of 0, the list is exactly as wide as the page
  // in any window, while its height stays fixed. With the pivot on the top edge, the negative
  // offset moves it down by kListTop.
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetSizeDelta({0, kListHeight});
  rect->SetAnchoredPosition({0, -kListTop});
  // A clear picture over the whole list, so a drag between the icons turns the pages too.
  auto* catcher = list->AddComponent<engine::UIImage>();
  catcher->color = {0, 0, 0, 0};
  auto* view = list->AddComponent<engine::PageView>();
  auto* scroll = list->AddComponent<PuzzlesScrollUI>();
  scroll->_padding = kPadding;
  scroll->_cellSize = kCell;
  scroll->_spacing = kSpacing;
  scroll->_childAlignment = engine::Alignment::UpperCenter;
  scroll->_canvas = page;
  scroll->_levelHolder = PageTemplate();
  scroll->_levelButton = IconTemplate();
  // Passed on from the caller and not owned here; the icons' shared set-up event is wired
  // separately in IconTemplate.
  scroll->_playAsWindowController = playAsWindow;
  scroll->_runtimeGameData = content.runTimeGameData;
  scroll->_currentLevel = content.currentLevels;
  scroll->_lastSolvedLevelEasy = &Shared(keys::lastSolvedLevelEasy);
  scroll->_lastSolvedLevelIntermediate = &Shared(keys::lastSolvedLevelIntermediate);
  scroll->_lastSolvedLevelAdvanced = &Shared(keys::lastSolvedLevelAdvanced);
  scroll->_lastSolvedLevelExpert = &Shared(keys::lastSolvedLevelExpert);
  scroll->_updatePuzzleListEvent = &Shared(keys::updatePuzzleListEvent);
  BuildCounter(page, view);
  list->SetActive(true);
  return scroll;
}

}  // namespace lastpiece
