/*
 * Builds the Game screen's overlay: a HUD canvas with header, piece name and button bar, and a
 * higher canvas with the hint, menu, tutorial and welcome windows. The parts mostly do not know
 * each other; they meet through events and variables looked up by shared key, so two controllers
 * given the same key are connected. Direct pointers are used where a button opens or closes a
 * window. Both canvases stay inactive until everything on them is wired, and the windows are
 * switched on before the HUD.
 */
#include "screens/game_screen_ui.h"

#include <string>

#include "board/movement_history_controller.h"
#include "board/undo_button_controller.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/game_object.h"
#include "engine/gfx/font_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/game_window_controller.h"
#include "foundation/shared_keys.h"
#include "game_ui/display_piece_name_controller.h"
#include "game_ui/game_buttons_controller.h"
#include "game_ui/game_menu_controller.h"
#include "game_ui/game_menu_parent_controller.h"
#include "game_ui/game_view_controller.h"
#include "game_ui/hint_window_controller.h"
#include "game_ui/in_game_level_info_ui.h"
#include "game_ui/tutorial_controller.h"
#include "screens/game_content.h"
#include "screens/game_ui_widgets.h"
#include "screens/set_icons.h"
#include "screens/tutorial_window.h"
#include "shell/safe_area_setter.h"

namespace lastpiece {
namespace {

using engine::BoolVariable;
using engine::GameEvent;
using engine::GameObject;
using engine::Vec2;

// Both below the wipe: the HUD above the countdown, the windows above the level-completed
// screen and the coin counter, which they dim.
constexpr int kHudCanvasOrder = 10;
// Higher than the HUD's 10, so an open window covers the header and the button bar as well.
constexpr int kWindowsCanvasOrder = 30;
constexpr Vec2 kHeaderSize{900, 112};
constexpr float kHeaderCentreFromTop = 384;
// The piece name shows in a strip of its own just above the header, so the two never draw over
// each other while one fades in and the other out.
constexpr Vec2 kPieceNameSize{760, 100};
// Measured from the top, this strip runs from 216 to 316 and the header from 328 to 440, which
// leaves 12 units between them. Changing a height or centre of either has to keep that gap.
constexpr float kPieceNameCentreFromTop = 266;
constexpr float kHeaderIconSize = 80;
constexpr float kHeaderTextSize = 54;
constexpr float kBarCentreFromBottom = 250;
constexpr Vec2 kBarButtonSize{240, 200};
// Distance between button centres. With buttons 240 wide it leaves 60 between neighbours, and the
// outer edges lie 420 from the middle.
constexpr float kBarSpacing = 300;
constexpr int kGlyphPx = 100;
constexpr Vec2 kWideButton{680, 130};
constexpr Vec2 kVolumeRow{700, 110};

// A first play until the stored statistics say otherwise.
BoolVariable& FirstTimePlaying() {
  return Shared(keys::isFirstTimePlaying, true);
}

// A rounded strip under the countdown; the header and the piece name take turns in two of them.
GameObject* BuildHeaderStrip(GameObject* hud, const std::string& name, Vec2 size,
                             float centreFromTop) {
  GameObject* go = GameObject::Create(name, hud);
  // Anchored to the middle of the top edge, so the distance is negated to go downwards and holds
  // on screens of any height.
  Place(go, {0.5f, 1}, size, {0, -centreFromTop});
  auto* panel = go->AddComponent<engine::UIImage>();
  // A radius of half the height makes the ends half circles: 56 for the header, 50 for the piece
  // name.
  panel->sprite = PanelSprite(name, size,
                              {.cornerRadius = size.y / 2,
                               .fill = ui_look::kPanel,
                               .borderWidth = 3,
                               .border = ui_look::kPanelBorder});
  // The strips are for display only, so neither the panel nor the group takes pointer input, and a
  // press on them reaches whatever lies behind.
  panel->raycastTarget = false;
  go->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  return go;
}

InGameLevelInfoUI* BuildLevelHeader(GameObject* hud, const GameContent& content) {
  GameObject* go = BuildHeaderStrip(hud, "LevelInfo", kHeaderSize, kHeaderCentreFromTop);
  GameObject* iconObject = GameObject::Create("Icon", go);
  // The left edge is at -450; 16 of margin and half the icon put its centre at -394, so the icon
  // ends at -354.
  const float iconX = -kHeaderSize.x / 2 + 16 + kHeaderIconSize / 2;
  Place(iconObject, {0.5f, 0.5f}, {kHeaderIconSize, kHeaderIconSize}, {iconX, 0});
  auto* icon = iconObject->AddComponent<engine::UIImage>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // The label is 900 - 160 - 40 = 700 wide and centred, so it starts at -350, just clear of the
  // icon. Room for an icon is taken off both sides to keep the text centred in the strip. It is
  // empty until the info component fills it.
  engine::UIText* text = AddLabel(go, "Text", "", kHeaderTextSize, ui_look::kInk,
                                  {kHeaderSize.x - 2 * kHeaderIconSize - 40, kHeaderSize.y});
  text->bold = true;

  auto* info = go->AddComponent<InGameLevelInfoUI>();
  info->_levelIcon = icon;
  info->_levelText = text;
  // The level list comes from the loaded content, while the position in it is a shared variable.
  info->_currentLevel = content.currentLevels;
  info->_currentLevelIndex = &Shared(keys::currentLevelIndex);
  info->_updateUIEvent = &Shared(keys::updateUIEvent);
  info->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  info->_newLevelEvent = &Shared(keys::newLevelEvent);
  info->_showLevelInfoEvent = &Shared(keys::showLevelInfoEvent);
  info->_hideLevelInfoEvent = &Shared(keys::hideLevelInfoEvent);
  return info;
}

DisplayPieceNameController* BuildPieceName(GameObject* hud) {
  GameObject* go = BuildHeaderStrip(hud, "PieceName", kPieceNameSize, kPieceNameCentreFromTop);
  AddLabel(go, "Text", "", kHeaderTextSize, ui_look::kInk,
           {kPieceNameSize.x - 60, kPieceNameSize.y})
      ->bold = true;
  auto* pieceName = go->AddComponent<DisplayPieceNameController>();
  pieceName->_displayPieceNameEvent = &Shared(keys::displayPieceNameEvent);
  // These are the same two events the header is given. They let the strips take turns without
  // either holding a pointer to the other.
  pieceName->_showLevelInfoEvent = &Shared(keys::showLevelInfoEvent);
  pieceName->_hideLevelInfoEvent = &Shared(keys::hideLevelInfoEvent);
  return pieceName;
}

// Fills in the three button pointers of `ui`, which BuildGameScreenUI needs afterwards: it
// attaches the hint and menu clicks once those windows exist.
void BuildButtonBar(GameObject* hud, GameScreenUI& ui) {
  GameObject* bar = GameObject::Create("GameButtons", hud);
  Place(bar, {0.5f, 0}, {3 * kBarSpacing, kBarButtonSize.y}, {0, kBarCentreFromBottom});
  // Captures by reference, which is fine only because the helper is used inside this function and
  // never stored.
  const auto button = [&](const char* name, const char* glyph, const char* caption, float x) {
    return AddFaceButton(bar, name, TextPicture(glyph, kGlyphPx, ui_look::kInk), UiText(caption),
                         kBarButtonSize, {x, 0});
  };
  ui.undoButton = button("UndoButton", "\u21B6", "Undo", -kBarSpacing);
  ui.hintButton = button("HintButton", "?", "Hint", 0);
  ui.menuButton = button("MenuButton", "\u2630", "Menu", kBarSpacing);

  // Sits on the button's own object and gets the variable that the movement history also holds, so
  // the button can follow whether there is a capture to take back.
  auto* undo = ui.undoButton->gameObject()->AddComponent<UndoButtonController>();
  undo->_undoMovementGameEvent = &Shared(keys::undoMovementEvent);
  undo->_updateUIEvent = &Shared(keys::updateUIEvent);
  undo->_hasMovementInHistory = &Shared(keys::hasMovementInHistory);

  // Sits on the bar and covers undo and hint together around a solve and a new level. The menu
  // button is not handed to it.
  auto* buttons = bar->AddComponent<GameButtonsController>();
  buttons->_undoButton = ui.undoButton;
  buttons->_hintButton = ui.hintButton;
  buttons->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  buttons->_newLevelEvent = &Shared(keys::newLevelEvent);
}

// Builds the window with its two hint choices and a Cancel button. The choices go through the
// controller, which holds the shared flags and the reload event; Cancel only closes the window.
GameObject* BuildHintWindow(GameObject* root, GameEvent* closeAll) {
  const ModalWindow w =
      BuildModalWindow(root, "HintWindow", {880, 860}, UiText("HintTitle"), closeAll);
  AddLabel(w.panel, "Body", UiText("HintBody"), ui_look::kBodySize, ui_look::kMutedInk, {760, 120},
           {0, 200});
  auto* hints = w.root->AddComponent<HintWindowController>();
  hints->_showFirstMove = &Shared(keys::showFirstMove);
  hints->_showLastPiece = &Shared(keys::showLastPiece);
  hints->_reloadLevelEvent = &Shared(keys::reloadLevelEvent);
  // The listeners capture plain pointers to components in the same window as the buttons, so those
  // must not be removed while the buttons can still be pressed. Centres at 20 and -140 leave 30
  // between buttons 130 high; Cancel is set 50 further down.
  AddTextButton(w.panel, "FirstMove", UiText("ShowFirstMove"), kWideButton, {0, 20},
                ButtonKind::Primary)
      ->onClick.AddListener([hints] { hints->ShowFirstMove(); });
  AddTextButton(w.panel, "LastPiece", UiText("ShowLastPiece"), kWideButton, {0, -140},
                ButtonKind::Primary)
      ->onClick.AddListener([hints] { hints->ShowLastPiece(); });
  GameWindowController* window = w.window;
  AddTextButton(w.panel, "Cancel", UiText("Cancel"), kWideButton, {0, -320})
      ->onClick.AddListener([window] { window->Close(); });
  return w.root;
}

// The menu's root is the window; close-all reaches it through the menu's own controller.
GameObject* BuildMenu(GameObject* root) {
  const ModalWindow w =
      BuildModalWindow(root, "GameMenu", {880, 1080}, UiText("MenuTitle"), nullptr);
  // The two controllers sit on different objects: this one on the root, with the panel as its
  // window, and the menu's actions on the panel itself.
  auto* parent = w.root->AddComponent<GameMenuParentController>();
  parent->_menuWindowGO = w.panel;
  parent->_isCurrentLevelAlreadySolved = &Shared(keys::isCurrentLevelAlreadySolved);
  parent->_saveGameDataEvent = &Shared(keys::saveGameDataEvent);
  parent->_closeAllOpenWindowsEvent = &Shared(keys::closeAllOpenWindowsEvent);
  parent->_saveCurrentPuzzleInstance = &Shared(keys::saveCurrentPuzzleInstance);
  auto* menu = w.panel->AddComponent<GameMenuController>();
  menu->_reloadLevelEvent = &Shared(keys::reloadLevelEvent);
  menu->_loadStartSceneEvent = &Shared(keys::loadStartSceneEvent);

  // Copied out of `w`, which is gone when this function returns, while the listener lives on with
  // the button.
  GameWindowController* window = w.window;
  AddTextButton(w.panel, "Resume", UiText("Resume"), kWideButton, {0, 270}, ButtonKind::Primary)
      ->onClick.AddListener([window] { window->Close(); });
  AddTextButton(w.panel, "Restart", UiText("Restart"), kWideButton, {0, 110})
      ->onClick.AddListener([menu] { menu->ReloadGame(); });
  AddTextButton(w.panel, "BackToStart", UiText("BackToStart"), kWideButton, {0, -50})
      ->onClick.AddListener([menu] { menu->LoadStartScene(); });
  // The game's settings: both volumes, kept by the audio manager.
  AddVolumeSlider(w.panel, "MusicVolume", UiText("MusicVolume"), AudioManager::AudioChannel::Music,
                  kVolumeRow, {0, -240});
  AddVolumeSlider(w.panel, "SfxVolume", UiText("SfxVolume"), AudioManager::AudioChannel::Sfx,
                  kVolumeRow, {0, -380});
  return w.root;
}

// Needs the finished tutorial window, because its How to Play button leads there. Play just closes
// the welcome.
GameObject* BuildWelcomeWindow(GameObject* root, const TutorialWindow& tutorial,
                               GameEvent* closeAll) {
  const ModalWindow w =
      BuildModalWindow(root, "WelcomeWindow", {880, 900}, UiText("WelcomeTitle"), closeAll);
  AddLabel(w.panel, "Body", UiText("WelcomeBody"), ui_look::kBodySize, ui_look::kInk, {760, 300},
           {0, 110});
  GameWindowController* window = w.window;
  // Taken out of `tutorial` here because it refers to a local of BuildGameScreenUI. A listener
  // that captured the reference would read a dead object when pressed later.
  GameObject* tutorialRoot = tutorial.modal.root;
  TutorialController* demo = tutorial.tutorial;
  AddTextButton(w.panel, "HowToPlay", UiText("HowToPlay"), kWideButton, {0, -160})
      ->onClick.AddListener([window, tutorialRoot, demo] {
        // The order matters: the welcome goes away first, then the tutorial's root is activated,
        // and only then is the demo started, so that it runs on an active window.
        window->Close();
        tutorialRoot->SetActive(true);
        demo->PlayTutotorial();
      });
  AddTextButton(w.panel, "Play", UiText("Play"), kWideButton, {0, -320}, ButtonKind::Primary)
      ->onClick.AddListener([window] { window->Close(); });
  return w.root;
}

// The captures of the loaded puzzle, taken back by the undo button.
void BuildMovementHistory() {
  // Created without a parent, so it belongs to neither canvas and hiding the HUD or the windows
  // does not switch it off. It gets the same undo event as the undo button's controller.
  auto* history = GameObject::Create("MovementHistory")->AddComponent<MovementHistoryController>();
  history->_movementRecordGameEvent = &Shared(keys::movementRecordGameEvent);
  history->_undoMovementEvent = &Shared(keys::undoMovementEvent);
  history->_newLevelEvent = &Shared(keys::newLevelEvent);
  history->_updateUIEvent = &Shared(keys::updateUIEvent);
  history->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  history->_boardHasChangedEvenet = &Shared(keys::boardHasChangedEvent);
  history->_hasMovementInHistory = &Shared(keys::hasMovementInHistory);
  history->_levelCompleted = &Shared(keys::levelCompleted);
}

}  // namespace

// Builds everything in one pass and returns pointers to the parts. The level-completed screen is
// made elsewhere; its pointer is only passed on to the view controller, without a null check here.
GameScreenUI BuildGameScreenUI(GameObject* levelCompletedScreen) {
  const GameContent& content = LoadGameContent();
  // Done before the header is built, since the header is given the level sets from this content.
  GiveSetsTheirIcons(content);
  // The library object lives until this function returns, which spans the making of every label
  // and glyph picture below.
  engine::FontLibrary fonts = OpenUiFont();
  GameEvent* closeAll = &Shared(keys::closeAllOpenWindowsEvent);

  BuildMovementHistory();
  GameScreenUI ui;
  // Built inactive, so every component is wired before it first wakes.
  ui.root = GameObject::Create("GameUI", nullptr, false);
  ui.root->AddComponent<engine::Canvas>()->sortingOrder = kHudCanvasOrder;
  // A second root of its own and not a child of the HUD, so it has its own draw order and has to
  // be activated separately.
  ui.windows = GameObject::Create("GameWindows", nullptr, false);
  ui.windows->AddComponent<engine::Canvas>()->sortingOrder = kWindowsCanvasOrder;
  // The HUD's parts hang under this stretched child instead of the canvas, so the safe area moves
  // them all together. The windows canvas has no such child here.
  GameObject* hud = GameObject::Create("SafeArea", ui.root);
  Stretch(hud);
  hud->AddComponent<SafeAreaSetter>();
  ui.levelInfo = BuildLevelHeader(hud, content);
  ui.pieceName = BuildPieceName(hud);
  BuildButtonBar(hud, ui);

  ui.hintWindow = BuildHintWindow(ui.windows, closeAll);
  ui.menu = BuildMenu(ui.windows);
  // Comes before the welcome, whose button captures this window's root and controller. That order
  // would leave it beneath the welcome, hence the move to last sibling.
  const TutorialWindow tutorial = BuildTutorialWindow(ui.windows, content.pieceFont, closeAll);
  ui.tutorialWindow = tutorial.modal.root;
  ui.welcomeWindow = BuildWelcomeWindow(ui.windows, tutorial, closeAll);
  ui.tutorialWindow->transform().SetAsLastSibling();  // opens over the welcome

  // Copied to a local because `ui` is returned by value; a listener holding a reference to it
  // would dangle after the return.
  GameObject* hintWindow = ui.hintWindow;
  ui.hintButton->onClick.AddListener([hintWindow] { hintWindow->SetActive(true); });
  GameObject* menu = ui.menu;
  ui.menuButton->onClick.AddListener([menu] { menu->SetActive(true); });

  // Added last to the still inactive root, when the welcome window it points to already exists.
  auto* view = ui.root->AddComponent<GameViewController>();
  view->_levelCompletedScreenGO = levelCompletedScreen;
  view->_welcomeWindowGO = ui.welcomeWindow;
  view->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  view->_isFirstTimePlaying = &FirstTimePlaying();

  // The windows canvas goes first, so that when the view controller on the HUD root wakes, a
  // window it opens already has an active parent.
  ui.windows->SetActive(true);
  ui.root->SetActive(true);
  return ui;
}

}  // namespace lastpiece
