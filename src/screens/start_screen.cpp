/*
 * Assembles the start screen from two canvases: one with the top bar, the sliding pages and the
 * tab bar, and a higher one with the windows. Both roots are created inactive, filled and wired,
 * and activated at the end. The windows are built before the page contents, because the menu
 * buttons and the puzzle page need pointers to them. The page and menu controllers sit on the
 * pages root and are the link between the buttons and what they open. Durations and link addresses
 * are written into shared variables on the way.
 */
#include "screens/start_screen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render2d/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "screens/achievements_page.h"
#include "screens/coin_counter.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/language_window.h"
#include "screens/play_as_window.h"
#include "screens/rate_window.h"
#include "screens/set_icons.h"
#include "screens/start_screen_parts.h"
#include "screens/statistics_window.h"
#include "screens/theme_page.h"
#include "screens/tutorial_window.h"
#include "shell/menu_controller.h"
#include "shell/page_controller.h"
#include "shell/safe_area_setter.h"

namespace lastpiece {
namespace {

using engine::GameObject;

// The pages under the windows, the windows under the wipe.
constexpr int kPagesCanvasOrder = 10;
// Higher than the pages' order, so an open window covers the pages and both bars.
constexpr int kWindowsCanvasOrder = 30;
constexpr float kTopBarHeight = 150;
constexpr engine::Vec2 kCoinFromRight{-76, 0};
constexpr float kCoinIconSize = 76;
constexpr float kTabBarHeight = 200;
constexpr float kPageMoveSeconds = 0.45f;
constexpr float kTabMoveSeconds = 0.25f;

// How far right a page waits and how far left one leaves: past the window's edge, so that a
// parked page stays out of sight in a wide window too.
float ParkedPageX() {
  const engine::Vec2 window{static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height())};
  // The window's width is converted to canvas units, as page positions are given in those.
  const float scale = engine::Canvas::ScaleFactorFor(window, {1080, 1920});
  // A scale of zero, as a window without a size could give, would divide by zero; the reference
  // width stands in.
  const float width = scale > 0 ? window.x / scale : 1080;
  // A page is as wide as the area and is placed by its centre, so at 1.5 widths its near edge is
  // one full width from the middle, while the visible area ends at half a width. For a width of
  // 1080 the page waits at 1620 and its left edge is at 1080, well past 540.
  return std::max(width, 1080.0f) * 1.5f;
}

// A rectangle between the top bar and the tab bar, as wide as the window.
GameObject* BuildPagesArea(GameObject* parent) {
  GameObject* area = GameObject::Create("Pages", parent);
  auto* rect = area->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  // With anchors stretched over the parent the size is a difference: the area is 150 + 200 = 350
  // units lower than its parent.
  rect->SetSizeDelta({0, -(kTopBarHeight + kTabBarHeight)});
  // The bars differ in height, so the centre moves by half the difference: 25 units up turns equal
  // margins of 175 into 150 at the top and 200 at the bottom.
  rect->SetAnchoredPosition({0, (kTabBarHeight - kTopBarHeight) / 2});
  return area;
}

// The page fills the area through its anchors, so x alone decides whether it is in view (0) or
// parked beside it.
engine::RectTransform* BuildPage(GameObject* area, const char* name, float x) {
  GameObject* page = GameObject::Create(name, area);
  auto* rect = page->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({x, 0});
  return rect;
}

void BuildTopBar(GameObject* parent) {
  GameObject* bar = GameObject::Create("TopBar", parent);
  PlaceFromTop(bar, {1080, kTopBarHeight}, 0);
  engine::UIText* title =
      AddLabel(bar, "Title", "lastpiece", ui_look::kTitleSize, ui_look::kInk, {1000, 110});
  title->bold = true;
  // The balance, which also counts down to 0 when progress is reset here.
  BuildCoinBalance(bar, {1, 0.5f}, kCoinFromRight, kCoinIconSize);
}

PageController* BuildPageController(GameObject* owner, const GameContent& content, GameObject* area,
                                    float parkedX) {
  auto* pages = owner->AddComponent<PageController>();
  // Only this page starts at 0 and is in view; the other three wait on the right.
  pages->_selectLevelPage = BuildPage(area, "SelectLevelPage", 0);
  pages->_selectPuzzlePage = BuildPage(area, "SelectPuzzlePage", parkedX);
  pages->_chessBoardsPage = BuildPage(area, "ChessBoardsPage", parkedX);
  pages->_achievementsPage = BuildPage(area, "AchievementsPage", parkedX);
  pages->_rightXPos = parkedX;
  pages->_leftXPos = -parkedX;
  engine::FloatVariable& duration = Shared(keys::pageMoveDuration);
  // Set before the controller gets the variable, so the duration is in place when the controller
  // wakes.
  duration.SetValue(kPageMoveSeconds);
  pages->_moveDuration = &duration;
  pages->_updatePuzzleListEvent = &Shared(keys::updatePuzzleListEvent);
  pages->_currentLevel = content.currentLevels;
  // The addresses of the content's own sets are stored, so the content has to outlive this
  // controller.
  pages->_easyLevel = &content.Set(Difficult::Easy);
  pages->_intermediateLevel = &content.Set(Difficult::Intermediate);
  pages->_advancedLevel = &content.Set(Difficult::Advanced);
  pages->_expertLevel = &content.Set(Difficult::Expert);
  return pages;
}

// Fills in only the review flag and the links. The window fields follow in BuildStartScreen and
// the rate button in BuildMenuButtons, all before the root is activated.
MenuController* BuildMenuController(GameObject* owner, const GameContent& content) {
  auto* menu = owner->AddComponent<MenuController>();
  menu->_hasItBeenReviewed = &Shared(keys::hasItBeenReviewed);
  engine::StringVariable& privacy = Shared(keys::privacyPolicyURL);
  privacy.SetValue(content.links.privacyPolicy);
  menu->_privacyPolicyURL = &privacy;
  engine::StringVariable& terms = Shared(keys::termsOfServiceURL);
  terms.SetValue(content.links.termsOfService);
  menu->_termsOfServiceURL = &terms;
  return menu;
}

}  // namespace

void BuildStartScreen() {
  const GameContent& content = LoadGameContent();
  // Has to come before BuildDifficultyPage, whose cards take each set's icon once, while they are
  // built.
  GiveSetsTheirIcons(content);
  BuildMainCamera({0, 0, -10}, 5);
  BuildLevelLoaderObject(content, true);
  Shared(keys::tabMoveDuration).SetValue(kTabMoveSeconds);

  // Built inactive, so every component is wired before it first wakes.
  GameObject* root = GameObject::Create("StartUI", nullptr, false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kPagesCanvasOrder;
  // A root of its own and not a child of StartUI, so the windows are sorted as a separate canvas
  // and lie outside the pages' safe area object.
  GameObject* windows = GameObject::Create("Windows", nullptr, false);
  windows->AddComponent<engine::Canvas>()->sortingOrder = kWindowsCanvasOrder;
  engine::GameEvent* closeAll = &Shared(keys::closeAllOpenWindowsEvent);

  GameObject* safe = GameObject::Create("SafeArea", root);
  Stretch(safe);
  safe->AddComponent<SafeAreaSetter>();
  BuildTopBar(safe);
  GameObject* area = BuildPagesArea(safe);
  PageController* pages = BuildPageController(root, content, area, ParkedPageX());
  MenuController* menu = BuildMenuController(root, content);

  const PlayAsWindow playAs = BuildPlayAsWindow(windows);
  const TutorialWindow tutorial = BuildTutorialWindow(windows, content.pieceFont, closeAll);
  menu->_tutorialWindowGO = tutorial.modal.root;
  menu->_statisticsWindowGO = BuildStatisticsWindow(windows).modal.root;
  menu->_selectLanguageWindowGO = BuildLanguageWindow(windows).modal.root;
  menu->_deleteSavedGamesWindowGO = BuildResetWindow(windows);
  GameObject* quitWindow = BuildQuitWindow(windows);
  const RateWindow rate = BuildRateWindow(windows, closeAll);

  // The braces fill MenuExtras by position. The first two are both plain object pointers, so
  // swapping them would compile and make the Quit button open the rating window.
  BuildDifficultyPage(pages->_selectLevelPage->gameObject(), content, pages, menu,
                      {quitWindow, rate.window, tutorial.tutorial});
  BuildPuzzlePage(pages->_selectPuzzlePage->gameObject(), content, pages, playAs.modal.root);
  BuildThemePage(pages->_chessBoardsPage->gameObject());
  BuildAchievementsPage(pages->_achievementsPage->gameObject());
  BuildTabBar(safe, pages);

  // Comes after the last page is built, since the menu's window fields, the page contents and the
  // tab bar all have to be in place when the components wake.
  root->SetActive(true);
  windows->SetActive(true);
}

}  // namespace lastpiece
