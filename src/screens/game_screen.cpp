/*
 * Builds the game screen from objects made in code and connects them through shared variables and
 * events, so the board, the countdown and the level loader don't point at each other.
 * BuildGameScreen starts with the board, because its bounds give the view area that places the
 * camera and that the completed screen works from. The completed screen in turn goes to the
 * in-game UI. The camera and loader builders take their differences as arguments, such as the
 * start-screen flag, so that other screens can use them too.
 */
#include "screens/game_screen.h"

#include <cmath>

#include "board/add_to_runtime_set.h"
#include "board/board_controller.h"
#include "board/board_runtime_set.h"
#include "board/camera_controller.h"
#include "board/chess_piece_runtime_set.h"
#include "board/timer.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "puzzle/level_loader.h"
#include "puzzle/run_time_game_data.h"
#include "puzzle/wipe.h"
#include "screens/game_content.h"
#include "screens/game_screen_completed.h"
#include "screens/game_screen_pieces.h"
#include "screens/game_screen_ui.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

const engine::Color kTimerText = engine::Color::FromRgb8(0xE8, 0xE4, 0xD8);
constexpr float kViewMarginTiles = 0.35f;  // free space beside the board
constexpr float kTimerTop = 150;           // canvas units from the top edge
constexpr float kTimerFontSize = 112;
constexpr float kLowTimePulseSeconds = 0.8f;

engine::GameObject* BuildBoard(const GameContent& content) {
  auto* go = engine::GameObject::Create("Board");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // Gives the renderer its bounds, which BuildGameScreen reads to frame the camera.
  renderer->sprite = content.themes.currentTheme->boardImage;
  auto* board = go->AddComponent<BoardController>();
  board->_currentChessBoardTheme = content.themes.currentTheme;
  board->_chessPieceRuntimeSet = &Shared(keys::chessPieceRuntimeSet);
  board->_boardHasChangedEvent = &Shared(keys::boardHasChangedEvent);
  board->_levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  board->_endGameEvent = &Shared(keys::endGameEvent);
  board->_updateUIEvent = &Shared(keys::updateUIEvent);
  go->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet = &Shared(keys::boardRuntimeSet);
  return go;
}

// The area the camera shows: the board with a margin.
engine::Rect ViewArea(const engine::Rect& boardArea, float tileSize) {
  engine::Rect view = boardArea;
  // With tiles of size 1, a board 8 wide at x = 0 gets a margin of 0.35 and a view from -0.35 to
  // 8.35. The origin moves by one margin and the size grows by two, so the centre stays at 4.
  const float margin = kViewMarginTiles * tileSize;
  view.x -= margin;
  view.y -= margin;
  view.width += 2 * margin;
  view.height += 2 * margin;
  return view;
}

// The low-time look: the label swells and settles once per pulse while the time is short.
void AddLowTimeAnimation(engine::Animator& animator, engine::Transform& label) {
  animator.AddBool(Timer::kLowTimerParameter);
  // Sets the scale back to 1, so a pulse cut short doesn't leave the label enlarged. The closures
  // hold the label by reference, so it must live as long as the animator; BuildTimerLabel puts
  // both on one object.
  animator.AddState("Normal", {.length = 0, .apply = [&label](float) {
                                 label.SetLocalScale({1, 1, 1});
                               }});
  animator.AddState("Low",
                    {.length = kLowTimePulseSeconds, .loop = true, .apply = [&label](float t) {
                       // The fraction of t runs from 0 to 1 and the sine from 0 up to 1 and back,
                       // so the scale is 1 at t = 0, 1.08 at t = 0.5 and 1 again at t = 1. Both
                       // ends match, so the loop has no jump.
                       const float s = 1 + 0.08f * std::sin(3.14159265f * (t - std::floor(t)));
                       label.SetLocalScale({s, s, 1});
                     }});
  using Mode = engine::AnimatorCondition::Mode;
  engine::AnimatorTransition toLow;
  toLow.from = "Normal";
  toLow.to = "Low";
  toLow.conditions = {{Timer::kLowTimerParameter, Mode::True}};
  animator.AddTransition(toLow);
  engine::AnimatorTransition toNormal;
  toNormal.from = "Low";
  toNormal.to = "Normal";
  toNormal.conditions = {{Timer::kLowTimerParameter, Mode::False}};
  animator.AddTransition(toNormal);
}

void BuildTimerLabel() {
  auto* canvasObject = engine::GameObject::Create("GameCanvas");
  canvasObject->AddComponent<engine::Canvas>();
  // Created inactive so that the Timer component first wakes with its variables and events set, at
  // SetActive below.
  auto* go = engine::GameObject::Create("Timer", canvasObject, false);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({560, 160});
  // The box is placed by its centre, so it reaches from 70 to 230 units below the top edge and the
  // pulse swells evenly around its middle.
  rect->SetAnchoredPosition({0, -kTimerTop});
  auto* text = go->AddComponent<engine::UIText>();
  text->fontSize = kTimerFontSize;
  text->bold = true;
  text->alignment = engine::Alignment::MiddleCenter;
  text->color = kTimerText;
  go->AddComponent<engine::CanvasGroup>();
  AddLowTimeAnimation(*go->AddComponent<engine::Animator>(), go->transform());
  auto* timer = go->AddComponent<Timer>();
  timer->_isTimerRunning = &Shared(keys::isTimerRunning);
  timer->_showTimer = &Shared(keys::showTimer);
  timer->_currentTimeRemaining = &Shared(keys::currentTimeRemaining);
  timer->_lowSecondsTimeStartBlink = &Shared(keys::lowSecondsTimeStartBlink);
  timer->_currentStartTimerSecondsValue = &Shared(keys::currentStartTimerSecondsValue);
  // The level loader is given this same variable, as well as the start, pause and reset events
  // below: the two share the clock through them.
  timer->_currentElapsedTime = &Shared(keys::currentElapsedTime);
  timer->_isCurrentLevelAlreadySolved = &Shared(keys::isCurrentLevelAlreadySolved);
  timer->_showTimerEvent = &Shared(keys::showTimerEvent);
  timer->_hideTimerEvent = &Shared(keys::hideTimerEvent);
  timer->_startTimerEvent = &Shared(keys::startTimerEvent);
  timer->_pauseTimerEvent = &Shared(keys::pauseTimerEvent);
  timer->_resetTimerEvent = &Shared(keys::resetTimerEvent);
  go->SetActive(true);
}

}  // namespace

engine::Camera* BuildMainCamera(engine::Vec3 position, float orthographicSize) {
  auto* go = engine::GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition(position);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->backgroundColor = ui_look::kBackground;
  // Half the height of the view in world units: a size of 5 shows 10 units from top to bottom.
  camera->orthographicSize = orthographicSize;
  return camera;
}

// Hands over pointers and copies no values, so the loader sees later changes made through the same
// keys elsewhere. The current set and the model are arguments because they belong to the loaded
// content, not to the shared keys. A new shared field in LevelLoader has to be set here to reach
// both the start and the game role.
void WireLevelLoader(LevelLoader& l, LevelsSO* currentLevels, RunTimeGameData* gameData) {
  l._currentLevelIndex = &Shared(keys::currentLevelIndex);
  l._maxLevelIndex = &Shared(keys::maxLevelIndex);
  // The current value stands beside the four per-difficulty ones that loading the content fills
  // from the tuning. The completed screen is wired to the current one, so it needn't know the
  // difficulty.
  l._currentLevelCompletedPoints = &Shared(keys::currentLevelCompletedPoints);
  l._easyLevelCompletedPoints = &Shared(keys::easyLevelCompletedPoints);
  l._intermediateLevelCompletedPoints = &Shared(keys::intermediateLevelCompletedPoints);
  l._advancedLevelCompletedPoints = &Shared(keys::advancedLevelCompletedPoints);
  l._expertLevelCompletedPoints = &Shared(keys::expertLevelCompletedPoints);
  l._currentMaxTimePoints = &Shared(keys::currentMaxTimePoints);
  l._maxTimePointsEasy = &Shared(keys::maxTimePointsEasy);
  l._maxTimePointsIntermediate = &Shared(keys::maxTimePointsIntermediate);
  l._maxTimePointsAdvanced = &Shared(keys::maxTimePointsAdvanced);
  l._maxTimePointsExpert = &Shared(keys::maxTimePointsExpert);
  l._currentLevels = currentLevels;
  l._isLoadingLevel = &Shared(keys::isLoadingLevel);
  l._showFirstMove = &Shared(keys::showFirstMove);
  l._showLastPiece = &Shared(keys::showLastPiece);
  l._isCurrentLevelAlreadySolved = &Shared(keys::isCurrentLevelAlreadySolved);
  l._levelCompleted = &Shared(keys::levelCompleted);
  l._lastSolvedLevelEasy = &Shared(keys::lastSolvedLevelEasy);
  l._lastSolvedLevelIntermediate = &Shared(keys::lastSolvedLevelIntermediate);
  l._lastSolvedLevelAdvanced = &Shared(keys::lastSolvedLevelAdvanced);
  l._lastSolvedLevelExpert = &Shared(keys::lastSolvedLevelExpert);
  l._currentStartTimerSecondsValue = &Shared(keys::currentStartTimerSecondsValue);
  l._easyStartTimerSecondsValue = &Shared(keys::easyStartTimerSecondsValue);
  l._intermediateStartTimerSecondsValue = &Shared(keys::intermediateStartTimerSecondsValue);
  l._advancedStartTimerSecondsValue = &Shared(keys::advancedStartTimerSecondsValue);
  l._expertStartTimerSecondsValue = &Shared(keys::expertStartTimerSecondsValue);
  l._currentElapsedTime = &Shared(keys::currentElapsedTime);
  l.totalPlaytime = &Shared(keys::totalPlaytime);
  l._levelCompletedEvent = &Shared(keys::levelCompletedEvent);
  l._boardHasChangedEvent = &Shared(keys::boardHasChangedEvent);
  l._newLevelEvent = &Shared(keys::newLevelEvent);
  l._endGameEvent = &Shared(keys::endGameEvent);
  l._reloadLevelEvent = &Shared(keys::reloadLevelEvent);
  l._loadLevelEvent = &Shared(keys::loadLevelEvent);
  l._loadNextLevelEvent = &Shared(keys::loadNextLevelEvent);
  l._levelLoaded = &Shared(keys::levelLoaded);
  l._loadStartSceneEvent = &Shared(keys::loadStartSceneEvent);
  l._closeAllOpenWindowsEvent = &Shared(keys::closeAllOpenWindowsEvent);
  l._startTimerEvent = &Shared(keys::startTimerEvent);
  l._pauseTimerEvent = &Shared(keys::pauseTimerEvent);
  l._resetTimerEvent = &Shared(keys::resetTimerEvent);
  l._savePuzzleInstanceGameEvent = &Shared(keys::savePuzzleInstanceGameEvent);
  l._updatePuzzleStatsEvent = &Shared(keys::updatePuzzleStatsEvent);
  l._startWipeEvent = &Shared(keys::startWipeEvent);
  l._wipeEndedEvent = &Shared(keys::wipeEndedEvent);
  l._saveCurrentPuzzleInstance = &Shared(keys::saveCurrentPuzzleInstance);
  l._saveGameSettingsOnSaveFileEvent = &Shared(keys::saveGameSettingsOnSaveFileEvent);
  l.displayDebugMessageEvent = &Shared(keys::displayDebugMessageEvent);
  l.updateNotificationsEvent = &Shared(keys::updateNotificationsEvent);
  l._runtimeGameData = gameData;
}

LevelLoader* BuildLevelLoaderObject(const GameContent& content, bool isStartScreen) {
  auto* go = engine::GameObject::Create("LevelLoader");
  // The screen opens from a closed wipe: the previous screen closed it before changing.
  const WipeObjects wipe = BuildWipe(go, true);
  auto* loader = go->AddComponent<LevelLoader>();
  loader->_isStartScreen = isStartScreen;
  // Only a loader in the start role asks for the level index to be reset; the game screen's leaves
  // the shared index as the screen before it set it.
  loader->_resetCurrentLevelIndexOnStart = isStartScreen;
  loader->_wipeStartScale = kWipeOpenScale;
  loader->_wipeEndScale = kWipeClosedScale;
  // The iris closes slowly at first and opens quickly, so the view is clear well before the
  // clock starts.
  loader->_wipeStartEase = engine::Ease::InCubic;
  loader->_wipeEndEase = engine::Ease::OutCubic;
  loader->_transitionSilhouetteTransform = wipe.silhouette;
  loader->_blackSquareGO = wipe.blackCover;
  loader->loadingIndicatorGO = wipe.loadingIndicator;
  // The content keeps ownership of the template, so the loader's pointer is good only while that
  // content stays loaded.
  loader->_targetIndicatorGO = content.targetIndicator.get();
  WireLevelLoader(*loader, content.currentLevels, content.runTimeGameData);
  return loader;
}

void BuildGameScreen() {
  const GameContent& content = LoadGameContent();
  const float tile = content.tuning.tileSize;
  engine::GameObject* board = BuildBoard(content);
  const engine::Rect view = ViewArea(board->GetComponent<engine::SpriteRenderer>()->bounds(), tile);
  // The camera sits over the middle of the view area, which is also the board's middle, and at z =
  // -10 so that the board lies in front of it.
  engine::Camera* camera = BuildMainCamera({view.x + view.width / 2, view.y + view.height / 2, -10},
                                           CameraController::FitOrthographicSize(view));
  BuildHighlightLayers(content.themes.currentTheme, tile);
  BuildTimerLabel();
  BuildLevelLoaderObject(content, false);
  // Takes the same view area the camera was fitted to: the completed screen works out its zoom as
  // a change from that fitted size, so another area would make the change wrong.
  const CompletedScreen completed = BuildCompletedScreen(camera->gameObject(), view);
  BuildGameScreenUI(completed.levelCompletedScreen);
}

}  // namespace lastpiece
