/*
 * Drives level changes by closing a wipe, loading while the screen is covered and opening it
 * again. A request first records what it wants in the shared index or in a scene flag, then calls
 * StartWipe; LoadCurrentLevel reads these once the wipe has closed and changes screen or rebuilds
 * the puzzle. LoadPuzzle ties the layout to a progress record and publishes its values before
 * announcing the new level. The timer starts only when the opening has finished.
 */
#include "puzzle/level_loader.h"

#include "board/chess_piece.h"
#include "board/target_indicator.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/localization/text_format.h"
#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/optional_wiring.h"
#include "foundation/utils.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/puzzle_so.h"
#include "puzzle/run_time_game_data.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece {
namespace {}  // namespace

void LevelLoader::Awake() {
  // With no set or an empty one this is -1, which keeps every index out of range in LoadPuzzle.
  SetValue(_maxLevelIndex, PuzzleCount() - 1);
  // A transform that is already wired wins; the child is looked up by name only as a fallback.
  if (!_transitionSilhouetteTransform) {
    if (engine::GameObject* child = gameObject()->FindChild(kSilhouetteName)) {
      _transitionSilhouetteTransform = &child->transform();
    }
  }
  if (_transitionSilhouetteTransform) _transitionSilhouetteTransform->SetLocalScale({1, 1, 1});
  // A hint asked for before this screen existed must not appear on its first puzzle.
  ClearHintRequests();
  if (_isStartScreen) ShowCover(true);
}

void LevelLoader::Start() {
  _firstLoad = true;
  // This only starts the opening; the timer event waits for its end, by which time the load below
  // has reset the timer.
  EndWipe();
  // The index must be reset before the load, which reads it.
  if (_resetCurrentLevelIndexOnStart) SetValue(_currentLevelIndex, 0);
  LoadCurrentLevel();
}

// Each channel is registered with this loader as owner, and OnDisable removes it by the same
// owner. A channel added here needs its counterpart there.
void LevelLoader::OnEnable() {
  Listen(
      _loadLevelEvent, [this](int& index) { LoadLevel(index); }, this);
  Listen(
      _levelCompletedEvent, [this] { OnLevelCompleted(); }, this);
  Listen(
      _reloadLevelEvent, [this] { ReloadLevel(); }, this);
  Listen(
      _loadNextLevelEvent, [this] { LoadNextLevel(); }, this);
  Listen(
      _loadStartSceneEvent, [this] { LoadStartScene(); }, this);
  Listen(
      _saveCurrentPuzzleInstance, [this] { SaveCurrentPuzzleInstance(); }, this);
  Listen(
      _startWipeEvent, [this] { StartWipeWhitoutLoadingCurrentLevel(); }, this);
}

void LevelLoader::OnDisable() {
  StopListening(_loadLevelEvent, this);
  StopListening(_levelCompletedEvent, this);
  StopListening(_reloadLevelEvent, this);
  StopListening(_loadNextLevelEvent, this);
  StopListening(_loadStartSceneEvent, this);
  StopListening(_saveCurrentPuzzleInstance, this);
  StopListening(_startWipeEvent, this);
}

void LevelLoader::StartWipe() {
  if (!_transitionSilhouetteTransform) return;
  // The tween can outlast the loader, so the callback holds a handle and does nothing once the
  // loader is gone.
  engine::Handle<LevelLoader> self(this);
  engine::TweenScale(*_transitionSilhouetteTransform, _wipeEndScale, _wipeDuration)
      .SetEase(_wipeStartEase)
      .OnComplete([self] {
        if (LevelLoader* loader = self.get()) {
          // The cover goes up before the old puzzle is removed, and the opening starts only after
          // the new one is built.
          loader->ShowCover(true);
          loader->LoadCurrentLevel();
          loader->EndWipe();
        }
      });
}

void LevelLoader::EndWipe() {
  if (!_transitionSilhouetteTransform) return;
  // The cover goes shortly after the opening begins, not at its end, so the growing silhouette can
  // be seen.
  Invoke([this] { DisableBlackSquare(); }, kCoverDelay);
  engine::Handle<LevelLoader> self(this);
  engine::TweenScale(*_transitionSilhouetteTransform, _wipeStartScale, _wipeDuration)
      .SetEase(_wipeEndEase)
      .OnComplete([self] {
        if (LevelLoader* loader = self.get()) loader->StartTimer();
      });
}

// Closes the wipe and stops there: the cover stays up and nothing is loaded or reopened. Listeners
// to the ended event take over.
void LevelLoader::StartWipeWhitoutLoadingCurrentLevel() {
  if (!_transitionSilhouetteTransform) return;
  engine::Handle<LevelLoader> self(this);
  engine::TweenScale(*_transitionSilhouetteTransform, _wipeEndScale, _wipeDuration)
      .SetEase(_wipeStartEase)
      .OnComplete([self] {
        if (LevelLoader* loader = self.get()) {
          loader->ShowCover(true);
          Raise(loader->_wipeEndedEvent);
        }
      });
}

void LevelLoader::DisableBlackSquare() {
  ShowCover(false);
}

void LevelLoader::StartTimer() {
  Raise(_startTimerEvent);
}

void LevelLoader::LoadCurrentLevel() {
  Raise(_closeAllOpenWindowsEvent);
  auto& screens = engine::ScreenManager::Get();
  // The order of these branches is their priority: a start screen leads only to the game screen,
  // then come the two scene flags, and a puzzle is built only when none applies.
  if (_isStartScreen) {
    // The first call comes from Start and must leave the start screen showing; a later one, after
    // a wipe, opens the game screen.
    if (_firstLoad) {
      _firstLoad = false;
      return;
    }
    _loadGameScene = false;
    screens.LoadScreen(SceneName(SceneIndexes::GAME_SCREEN));
    return;
  }
  if (_loadGameScene) {
    // Each request is cleared before its screen loads, so it is honoured once.
    _loadGameScene = false;
    screens.LoadScreen(SceneName(SceneIndexes::GAME_SCREEN));
    return;
  }
  if (_loadStartScene) {
    _loadStartScene = false;
    screens.LoadScreen(SceneName(SceneIndexes::START_SCREEN));
    return;
  }
  LoadPuzzle();
}

void LevelLoader::LoadPuzzle() {
  // Lets OnLevelCompleted act again for the puzzle about to be loaded.
  SetValue(_levelCompleted, false);
  Raise(_levelLoaded);
  // Deactivated first: its pieces leave the board now, before the rebuild below, although the
  // destruction itself waits for the end of the frame.
  if (engine::GameObject* previous = _currentPuzzleGO.get()) {
    previous->SetActive(false);
    engine::Destroy(previous);
  }
  // The old object lives until the end of the frame, so its handles are dropped now to keep it
  // from passing for the new puzzle.
  _currentPuzzleGO = {};
  _currentPuzzle = {};

  const int index = ValueOf(_currentLevelIndex);
  // The maximum is a shared variable that can differ from the list, so the count is checked too
  // before the list is indexed.
  if (index <= ValueOf(_maxLevelIndex) && index >= 0 && index < PuzzleCount()) {
    PuzzleSO* puzzleSO = _currentLevels->puzzles[static_cast<std::size_t>(index)];
    if (puzzleSO && puzzleSO->puzzle) {
      engine::GameObject* layout = engine::Instantiate(*puzzleSO->puzzle);
      _currentPuzzleGO = layout;
      _currentPuzzle = layout->GetComponent<Puzzle>();
    }
    SetValue(_currentStartTimerSecondsValue, GetCurrentStartTimerSecondsValue());
    Puzzle* puzzle = _currentPuzzle.get();
    // The layout's own PuzzleSO takes precedence over the list entry when choosing the guid of the
    // progress record.
    const PuzzleSO* owner = puzzle && puzzle->_puzzleSO ? puzzle->_puzzleSO : puzzleSO;
    _currentPuzzleInstance = FindPuzzleInstance(owner ? owner->guid : std::string());
    PuzzleInstance& record = *_currentPuzzleInstance;
    SetValue(_isCurrentLevelAlreadySolved, record.solved);
    // The timer resumes from the time stored in the record, so a reloaded puzzle does not start
    // from zero.
    Raise(_resetTimerEvent, record.elapsedTime);
    UpdateLevelCompletedCurrentPoints(record);
    UpdateCurrentMaxTimePoints(record);
    // Raised after the record's values are set, so listeners read those of the new puzzle.
    Raise(_boardHasChangedEvent);
    Raise(_newLevelEvent);
    if (ValueOf(_showLastPiece)) {
      // The use of a hint is recorded even if the layout names no last piece to outline.
      record.usedHint = true;
      if (puzzle && puzzle->_lastPiece) puzzle->_lastPiece->ShowOutline();
    }
    if (ValueOf(_showFirstMove)) {
      record.usedHint = true;
      ShowFirstMove();
    }
  } else if (!_gameEnded) {
    // The flag is set before the wipe because LoadCurrentLevel reads it on closing. _gameEnded
    // keeps a second bad index from ending the game again.
    _loadStartScene = true;
    StartWipe();
    _gameEnded = true;
    engine::Log::Info("End game");
    Raise(_endGameEvent);
  }
  // ReloadLevel and LoadNextLevel ignore requests until this point.
  SetValue(_isLoadingLevel, false);
}

// Looks first in the stored progress, then at the record in play, and creates one only when
// neither has the guid. The new record is not added to the stored progress here.
std::shared_ptr<PuzzleInstance> LevelLoader::FindPuzzleInstance(const std::string& guid) {
  std::shared_ptr<PuzzleInstance> record =
      _runtimeGameData ? _runtimeGameData->GetPuzzleInstanceByGuid(guid) : nullptr;
  if (record) return record;
  // A reload of the same puzzle keeps the stand-in record, so its time and solve carry over.
  if (_currentPuzzleInstance && _currentPuzzleInstance->puzzleGuid == guid) {
    return _currentPuzzleInstance;
  }
  record = std::make_shared<PuzzleInstance>();
  record->puzzleGuid = guid;
  if (_currentLevels) record->difficult = _currentLevels->difficult;
  record->number = ValueOf(_currentLevelIndex);
  PostDebugMessage("LoadCurrentLevel - no progress record for puzzle " + guid +
                   "; playing it with a fresh record");
  return record;
}

void LevelLoader::ShowFirstMove() {
  Puzzle* puzzle = _currentPuzzle.get();
  if (!_targetIndicatorGO || !puzzle || !puzzle->_firstMoveStartPiece ||
      !puzzle->_fisrtMoveEndPiece) {
    return;
  }
  engine::GameObject* arrow = engine::Instantiate(*_targetIndicatorGO);
  if (auto* indicator = arrow->GetComponent<TargetIndicator>()) {
    // Both ends are set before the arrow is activated.
    indicator->SetStartBoardPiece(puzzle->_firstMoveStartPiece);
    indicator->SetTarget(puzzle->_fisrtMoveEndPiece);
  }
  arrow->SetActive(true);
}

void LevelLoader::LoadLevel(int index) {
  engine::Log::Info("Load Level #" + std::to_string(index + 1));  // 1-based, as on screen
  // With 10 puzzles, 0 to 9 select a puzzle, while 10 leaves the index alone and opens the game
  // screen instead.
  if (index < PuzzleCount()) {
    SetValue(_currentLevelIndex, index);
  } else {
    _loadGameScene = true;
  }
  StartWipe();
}

void LevelLoader::ReloadLevel() {
  if (ValueOf(_isLoadingLevel)) return;
  // Set at once, so a second press during the closing wipe is ignored.
  SetValue(_isLoadingLevel, true);
  Raise(_pauseTimerEvent);
  // Saved before the wipe because LoadPuzzle restarts the timer from the record's time.
  SaveCurrentPuzzleInstance();
  StartWipe();
}

void LevelLoader::SaveCurrentPuzzleInstance() {
  // A solved record keeps the time of its solve; replaying the puzzle does not overwrite it.
  if (!_currentPuzzleInstance || _currentPuzzleInstance->solved) return;
  _currentPuzzleInstance->elapsedTime = ValueOf(_currentElapsedTime);
  Raise(_savePuzzleInstanceGameEvent, *_currentPuzzleInstance);
}

void LevelLoader::LoadStartScene() {
  _loadStartScene = true;
  SaveCurrentPuzzleInstance();
  StartWipe();
}

void LevelLoader::LoadNextLevel() {
  if (ValueOf(_isLoadingLevel)) return;
  SetValue(_isLoadingLevel, true);
  // In a set of 10, index 9 becomes 10, which is past the end, so the next set is taken and the
  // index returns to 0. After the last set the start screen follows.
  SetValue(_currentLevelIndex, ValueOf(_currentLevelIndex) + 1);
  if (ValueOf(_currentLevelIndex) >= PuzzleCount()) {
    if (!GetNextCurrentLevels()) _loadStartScene = true;
    SetValue(_currentLevelIndex, 0);
  }
  StartWipe();
}

bool LevelLoader::GetNextCurrentLevels() {
  if (!_currentLevels || !_runtimeGameData) return false;
  // The set after the current one; none after the last.
  const LevelsSO* next = ForDifficult<const LevelsSO*>(
      _currentLevels->difficult,
      {_runtimeGameData->intermediateLevels, _runtimeGameData->advancedLevels,
       _runtimeGameData->expertLevels, nullptr},
      nullptr);
  if (!next) return false;
  ChangeCurrentLevels(*next);
  return true;
}

void LevelLoader::ChangeCurrentLevels(const LevelsSO& levels) {
  // The shared asset is overwritten rather than the pointer changed, so other holders of it see
  // the new set. The caller has checked that it is not null.
  _currentLevels->CopyFrom(levels);
  SetValue(_maxLevelIndex, PuzzleCount() - 1);
}

void LevelLoader::OnLevelCompleted() {
  // Counts a completion once per load, even if the event is raised again.
  if (ValueOf(_levelCompleted)) return;
  SetValue(_levelCompleted, true);
  if (_currentPuzzleInstance) {
    PuzzleInstance& record = *_currentPuzzleInstance;
    UpdateLastSolvedLevel(record);
    // Replaying a solved puzzle still updates the last solved level but adds no time, save or
    // stats.
    if (!record.solved) {
      const float elapsed = ValueOf(_currentElapsedTime);
      // The record is filled in before it is raised, since listeners receive it as it stands.
      record.solved = true;
      record.elapsedTime = elapsed;
      Raise(_savePuzzleInstanceGameEvent, record);
      Raise(_updatePuzzleStatsEvent, record);
      SetValue(totalPlaytime, ValueOf(totalPlaytime) + elapsed);
      PostDebugMessage("SaveCurrentPuzzleInstance - _currentElapsedTime:" +
                       engine::Format("{0}", elapsed));
      PostDebugMessage("SaveCurrentPuzzleInstance - totalPlaytime: " +
                       FormatMinutesSeconds(ValueOf(totalPlaytime)));
      Raise(updateNotificationsEvent);
    }
  }
  // Hint requests survive a reload of an unsolved puzzle but end with the solve, so the next
  // puzzle starts without them.
  ClearHintRequests();
}

void LevelLoader::UpdateLastSolvedLevel(const PuzzleInstance& puzzleInstance) {
  engine::IntVariable* lastSolved =
      ForDifficult<engine::IntVariable*>(puzzleInstance.difficult,
                                         {_lastSolvedLevelEasy, _lastSolvedLevelIntermediate,
                                          _lastSolvedLevelAdvanced, _lastSolvedLevelExpert},
                                         nullptr);
  if (lastSolved) {
    // The stored number is zero-based: 4 is stored as 4 and logged as "#5".
    lastSolved->SetValue(puzzleInstance.number);
    engine::Log::Info("Update Last Solved Level " +
                      std::string(DifficultName(puzzleInstance.difficult)) + " #" +
                      std::to_string(puzzleInstance.number + 1));
  }
  Raise(_saveGameSettingsOnSaveFileEvent);
}

float LevelLoader::GetCurrentStartTimerSecondsValue() const {
  // No set counts as Easy, while a difficulty outside the four takes the expert time.
  const Difficult difficult = _currentLevels ? _currentLevels->difficult : Difficult::Easy;
  return ValueOf(ForDifficult<const engine::FloatVariable*>(
      difficult,
      {_easyStartTimerSecondsValue, _intermediateStartTimerSecondsValue,
       _advancedStartTimerSecondsValue, _expertStartTimerSecondsValue},
      _expertStartTimerSecondsValue));
}

void LevelLoader::UpdateLevelCompletedCurrentPoints(const PuzzleInstance& puzzleInstance) {
  // A puzzle that is already solved earns nothing again.
  if (puzzleInstance.solved) {
    SetValue(_currentLevelCompletedPoints, 0);
    return;
  }
  const engine::IntVariable* points = ForDifficult<const engine::IntVariable*>(
      puzzleInstance.difficult,
      {_easyLevelCompletedPoints, _intermediateLevelCompletedPoints, _advancedLevelCompletedPoints,
       _expertLevelCompletedPoints},
      _currentLevelCompletedPoints);
  SetValue(_currentLevelCompletedPoints, ValueOf(points));
}

void LevelLoader::UpdateCurrentMaxTimePoints(const PuzzleInstance& puzzleInstance) {
  // The same rule as for completion points: zero once solved, otherwise by the record's
  // difficulty.
  if (puzzleInstance.solved) {
    SetValue(_currentMaxTimePoints, 0);
    return;
  }
  const engine::IntVariable* points =
      ForDifficult<const engine::IntVariable*>(puzzleInstance.difficult,
                                               {_maxTimePointsEasy, _maxTimePointsIntermediate,
                                                _maxTimePointsAdvanced, _maxTimePointsExpert},
                                               _currentMaxTimePoints);
  SetValue(_currentMaxTimePoints, ValueOf(points));
}

void LevelLoader::ShowCover(bool shown) {
  if (_blackSquareGO) _blackSquareGO->SetActive(shown);
  if (loadingIndicatorGO) loadingIndicatorGO->SetActive(shown);
}

void LevelLoader::ClearHintRequests() {
  SetValue(_showFirstMove, false);
  SetValue(_showLastPiece, false);
}

int LevelLoader::PuzzleCount() const {
  // Signed, so that comparing it with a negative index works as expected.
  return _currentLevels ? static_cast<int>(_currentLevels->puzzles.size()) : 0;
}

void LevelLoader::PostDebugMessage(const std::string& text) {
  Raise(displayDebugMessageEvent, text);
}

}  // namespace lastpiece
