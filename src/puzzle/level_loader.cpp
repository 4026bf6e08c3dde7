#include "puzzle/level_loader.h"

#include "board/chess_piece.h"
#include "board/target_indicator.h"
#include "board/timer.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/localization/text_format.h"
#include "engine/log/log.h"
#include "engine/tween/transform_tweens.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/puzzle_so.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {
namespace {

void Raise(engine::GameEvent* channel) {
  if (channel) channel->Raise();
}

template <class T>
void Set(engine::Variable<T>* variable, T value) {
  if (variable) variable->SetValue(value);
}

template <class T>
T Get(const engine::Variable<T>* variable) {
  return variable ? variable->Value() : T{};
}

// Per-difficulty values are four parallel fields; `otherwise` serves a value outside the four.
template <class T>
T* ForDifficulty(Difficult difficult, T* easy, T* intermediate, T* advanced, T* expert,
                 T* otherwise) {
  switch (difficult) {
    case Difficult::Easy:
      return easy;
    case Difficult::Intermediate:
      return intermediate;
    case Difficult::Advanced:
      return advanced;
    case Difficult::Expert:
      return expert;
  }
  return otherwise;
}

engine::GameObject* ChildNamed(const engine::GameObject* parent, const std::string& name) {
  for (engine::GameObject* child : parent->children()) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

}  // namespace

void LevelLoader::Awake() {
  Set(_maxLevelIndex, PuzzleCount() - 1);
  if (!_transitionSilhouetteTransform) {
    if (engine::GameObject* child = ChildNamed(gameObject(), kSilhouetteName)) {
      _transitionSilhouetteTransform = &child->transform();
    }
  }
  if (_transitionSilhouetteTransform) _transitionSilhouetteTransform->SetLocalScale({1, 1, 1});
  ClearHintRequests();
  if (_isStartScreen) ShowCover(true);
}

void LevelLoader::Start() {
  _firstLoad = true;
  EndWipe();
  if (_resetCurrentLevelIndexOnStart) Set(_currentLevelIndex, 0);
  LoadCurrentLevel();
}

void LevelLoader::OnEnable() {
  if (_loadLevelEvent) {
    _loadLevelEvent->AddListener([this](int& index) { LoadLevel(index); }, this);
  }
  if (_levelCompletedEvent) _levelCompletedEvent->AddListener([this] { OnLevelCompleted(); }, this);
  if (_reloadLevelEvent) _reloadLevelEvent->AddListener([this] { ReloadLevel(); }, this);
  if (_loadNextLevelEvent) _loadNextLevelEvent->AddListener([this] { LoadNextLevel(); }, this);
  if (_loadStartSceneEvent) _loadStartSceneEvent->AddListener([this] { LoadStartScene(); }, this);
  if (_saveCurrentPuzzleInstance) {
    _saveCurrentPuzzleInstance->AddListener([this] { SaveCurrentPuzzleInstance(); }, this);
  }
  if (_startWipeEvent) {
    _startWipeEvent->AddListener([this] { StartWipeWhitoutLoadingCurrentLevel(); }, this);
  }
}

void LevelLoader::OnDisable() {
  if (_loadLevelEvent) _loadLevelEvent->RemoveListener(this);
  if (_levelCompletedEvent) _levelCompletedEvent->RemoveListener(this);
  if (_reloadLevelEvent) _reloadLevelEvent->RemoveListener(this);
  if (_loadNextLevelEvent) _loadNextLevelEvent->RemoveListener(this);
  if (_loadStartSceneEvent) _loadStartSceneEvent->RemoveListener(this);
  if (_saveCurrentPuzzleInstance) _saveCurrentPuzzleInstance->RemoveListener(this);
  if (_startWipeEvent) _startWipeEvent->RemoveListener(this);
}

void LevelLoader::StartWipe() {
  if (!_transitionSilhouetteTransform) return;
  engine::Handle<LevelLoader> self(this);
  engine::TweenScale(*_transitionSilhouetteTransform, _wipeEndScale, _wipeDuration)
      .SetEase(_wipeStartEase)
      .OnComplete([self] {
        if (LevelLoader* loader = self.get()) {
          loader->ShowCover(true);
          loader->LoadCurrentLevel();
          loader->EndWipe();
        }
      });
}

void LevelLoader::EndWipe() {
  if (!_transitionSilhouetteTransform) return;
  Invoke([this] { DisableBlackSquare(); }, kCoverDelay);
  engine::Handle<LevelLoader> self(this);
  engine::TweenScale(*_transitionSilhouetteTransform, _wipeStartScale, _wipeDuration)
      .SetEase(_wipeEndEase)
      .OnComplete([self] {
        if (LevelLoader* loader = self.get()) loader->StartTimer();
      });
}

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
  if (_isStartScreen) {
    if (_firstLoad) {
      _firstLoad = false;
      return;
    }
    _loadGameScene = false;
    screens.LoadScreen("Game");
    return;
  }
  if (_loadGameScene) {
    _loadGameScene = false;
    screens.LoadScreen("Game");
    return;
  }
  if (_loadStartScene) {
    _loadStartScene = false;
    screens.LoadScreen("Start");
    return;
  }
  LoadPuzzle();
}

void LevelLoader::LoadPuzzle() {
  Set(_levelCompleted, false);
  Raise(_levelLoaded);
  // Deactivated first: its pieces leave the board now, before the rebuild below, although the
  // destruction itself waits for the end of the frame.
  if (engine::GameObject* previous = _currentPuzzleGO.get()) {
    previous->SetActive(false);
    engine::Destroy(previous);
  }
  _currentPuzzleGO = {};
  _currentPuzzle = {};

  const int index = Get(_currentLevelIndex);
  if (index <= Get(_maxLevelIndex) && index >= 0 && index < PuzzleCount()) {
    PuzzleSO* puzzleSO = _currentLevels->puzzles[static_cast<std::size_t>(index)];
    if (puzzleSO && puzzleSO->puzzle) {
      engine::GameObject* layout = engine::Instantiate(*puzzleSO->puzzle);
      _currentPuzzleGO = layout;
      _currentPuzzle = layout->GetComponent<Puzzle>();
    }
    Set(_currentStartTimerSecondsValue, GetCurrentStartTimerSecondsValue());
    Puzzle* puzzle = _currentPuzzle.get();
    const PuzzleSO* owner = puzzle && puzzle->_puzzleSO ? puzzle->_puzzleSO : puzzleSO;
    _currentPuzzleInstance = FindPuzzleInstance(owner ? owner->guid : std::string());
    PuzzleInstance& record = *_currentPuzzleInstance;
    Set(_isCurrentLevelAlreadySolved, record.solved);
    if (_resetTimerEvent) _resetTimerEvent->Raise(record.elapsedTime);
    UpdateLevelCompletedCurrentPoints(record);
    UpdateCurrentMaxTimePoints(record);
    Raise(_boardHasChangedEvent);
    Raise(_newLevelEvent);
    if (Get(_showLastPiece)) {
      record.usedHint = true;
      if (puzzle && puzzle->_lastPiece) puzzle->_lastPiece->ShowOutline();
    }
    if (Get(_showFirstMove)) {
      record.usedHint = true;
      ShowFirstMove();
    }
  } else if (!_gameEnded) {
    _loadStartScene = true;
    StartWipe();
    _gameEnded = true;
    engine::Log::Info("End game");
    Raise(_endGameEvent);
  }
  Set(_isLoadingLevel, false);
}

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
  record->number = Get(_currentLevelIndex);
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
    indicator->SetStartBoardPiece(puzzle->_firstMoveStartPiece);
    indicator->SetTarget(puzzle->_fisrtMoveEndPiece);
  }
  arrow->SetActive(true);
}

void LevelLoader::LoadLevel(int index) {
  engine::Log::Info("Load Level #" + std::to_string(index + 1));  // 1-based, as on screen
  if (index < PuzzleCount()) {
    Set(_currentLevelIndex, index);
  } else {
    _loadGameScene = true;
  }
  StartWipe();
}

void LevelLoader::ReloadLevel() {
  if (Get(_isLoadingLevel)) return;
  Set(_isLoadingLevel, true);
  Raise(_pauseTimerEvent);
  SaveCurrentPuzzleInstance();
  StartWipe();
}

void LevelLoader::SaveCurrentPuzzleInstance() {
  if (!_currentPuzzleInstance || _currentPuzzleInstance->solved) return;
  _currentPuzzleInstance->elapsedTime = Get(_currentElapsedTime);
  if (_savePuzzleInstanceGameEvent) _savePuzzleInstanceGameEvent->Raise(*_currentPuzzleInstance);
}

void LevelLoader::LoadStartScene() {
  _loadStartScene = true;
  SaveCurrentPuzzleInstance();
  StartWipe();
}

void LevelLoader::LoadNextLevel() {
  if (Get(_isLoadingLevel)) return;
  Set(_isLoadingLevel, true);
  Set(_currentLevelIndex, Get(_currentLevelIndex) + 1);
  if (Get(_currentLevelIndex) >= PuzzleCount()) {
    if (!GetNextCurrentLevels()) _loadStartScene = true;
    Set(_currentLevelIndex, 0);
  }
  StartWipe();
}

bool LevelLoader::GetNextCurrentLevels() {
  if (!_currentLevels || !_runtimeGameData) return false;
  const LevelsSO* next = nullptr;
  switch (_currentLevels->difficult) {
    case Difficult::Easy:
      next = _runtimeGameData->intermediateLevels;
      break;
    case Difficult::Intermediate:
      next = _runtimeGameData->advancedLevels;
      break;
    case Difficult::Advanced:
      next = _runtimeGameData->expertLevels;
      break;
    case Difficult::Expert:
      break;
  }
  if (!next) return false;
  ChangeCurrentLevels(*next);
  return true;
}

void LevelLoader::ChangeCurrentLevels(const LevelsSO& levels) {
  _currentLevels->CopyFrom(levels);
  Set(_maxLevelIndex, PuzzleCount() - 1);
}

void LevelLoader::OnLevelCompleted() {
  if (Get(_levelCompleted)) return;
  Set(_levelCompleted, true);
  if (_currentPuzzleInstance) {
    PuzzleInstance& record = *_currentPuzzleInstance;
    UpdateLastSolvedLevel(record);
    if (!record.solved) {
      const float elapsed = Get(_currentElapsedTime);
      record.solved = true;
      record.elapsedTime = elapsed;
      if (_savePuzzleInstanceGameEvent) _savePuzzleInstanceGameEvent->Raise(record);
      if (_updatePuzzleStatsEvent) _updatePuzzleStatsEvent->Raise(record);
      Set(totalPlaytime, Get(totalPlaytime) + elapsed);
      PostDebugMessage("SaveCurrentPuzzleInstance - _currentElapsedTime:" +
                       engine::Format("{0}", elapsed));
      PostDebugMessage("SaveCurrentPuzzleInstance - totalPlaytime: " +
                       FormatMinutesSeconds(Get(totalPlaytime)));
      Raise(updateNotificationsEvent);
    }
  }
  ClearHintRequests();
}

void LevelLoader::UpdateLastSolvedLevel(const PuzzleInstance& puzzleInstance) {
  engine::IntVariable* lastSolved = ForDifficulty(
      puzzleInstance.difficult, _lastSolvedLevelEasy, _lastSolvedLevelIntermediate,
      _lastSolvedLevelAdvanced, _lastSolvedLevelExpert, static_cast<engine::IntVariable*>(nullptr));
  if (lastSolved) {
    lastSolved->SetValue(puzzleInstance.number);
    engine::Log::Info("Update Last Solved Level " +
                      std::string(DifficultName(puzzleInstance.difficult)) + " #" +
                      std::to_string(puzzleInstance.number + 1));
  }
  Raise(_saveGameSettingsOnSaveFileEvent);
}

float LevelLoader::GetCurrentStartTimerSecondsValue() const {
  const Difficult difficult = _currentLevels ? _currentLevels->difficult : Difficult::Easy;
  return Get(ForDifficulty(difficult, _easyStartTimerSecondsValue,
                           _intermediateStartTimerSecondsValue, _advancedStartTimerSecondsValue,
                           _expertStartTimerSecondsValue, _expertStartTimerSecondsValue));
}

void LevelLoader::UpdateLevelCompletedCurrentPoints(const PuzzleInstance& puzzleInstance) {
  if (puzzleInstance.solved) {
    Set(_currentLevelCompletedPoints, 0);
    return;
  }
  const engine::IntVariable* points = ForDifficulty<engine::IntVariable>(
      puzzleInstance.difficult, _easyLevelCompletedPoints, _intermediateLevelCompletedPoints,
      _advancedLevelCompletedPoints, _expertLevelCompletedPoints, _currentLevelCompletedPoints);
  Set(_currentLevelCompletedPoints, Get(points));
}

void LevelLoader::UpdateCurrentMaxTimePoints(const PuzzleInstance& puzzleInstance) {
  if (puzzleInstance.solved) {
    Set(_currentMaxTimePoints, 0);
    return;
  }
  const engine::IntVariable* points = ForDifficulty<engine::IntVariable>(
      puzzleInstance.difficult, _maxTimePointsEasy, _maxTimePointsIntermediate,
      _maxTimePointsAdvanced, _maxTimePointsExpert, _currentMaxTimePoints);
  Set(_currentMaxTimePoints, Get(points));
}

void LevelLoader::ShowCover(bool shown) {
  if (_blackSquareGO) _blackSquareGO->SetActive(shown);
  if (loadingIndicatorGO) loadingIndicatorGO->SetActive(shown);
}

void LevelLoader::ClearHintRequests() {
  Set(_showFirstMove, false);
  Set(_showLastPiece, false);
}

int LevelLoader::PuzzleCount() const {
  return _currentLevels ? static_cast<int>(_currentLevels->puzzles.size()) : 0;
}

void LevelLoader::PostDebugMessage(const std::string& text) {
  if (displayDebugMessageEvent) displayDebugMessageEvent->Raise(text);
}

}  // namespace lastpiece
