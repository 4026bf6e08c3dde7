/*
 * Declares the component that carries a game from one puzzle or screen to the next, with the
 * shared variables, channels and scene objects it works through. Public pointers are its wiring
 * and start as null; the private members hold what must survive between a request and the end of
 * its wipe. The handlers only record a request and start the wipe, and the private load methods
 * carry it out.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "puzzle/puzzle_instance.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

class LevelsSO;
class Puzzle;
class RunTimeGameData;

// Runs the life of a level: changes screens and puzzles behind the wipe, handles the solve once
// per load, keeps the elapsed time of an unsolved puzzle and moves on to the next puzzle, the
// next set or back to "Start". Everything reaches it through channels.
class LevelLoader : public engine::Behaviour {
 public:
  // Sought among the children in Awake when no transform is wired.
  static constexpr const char* kSilhouetteName = "TransitionSilhouette";
  // Well under the default wipe duration, so the cover is gone before the timer starts.
  static constexpr float kCoverDelay = 0.2f;  // after an opening starts, the cover goes

  // Screen data.
  bool _isStartScreen = false;
  // Applies to closing and opening separately, so a full change takes 1.5 + 1.5 = 3 by default.
  float _wipeDuration = 1.5f;
  engine::Ease _wipeStartEase = engine::Ease::Linear;
  engine::Ease _wipeEndEase = engine::Ease::Linear;
  float _wipeStartScale = 570.7103f;  // open
  float _wipeEndScale = 0.72084f;     // closed
  // When false, the index chosen on an earlier screen is kept and its puzzle is loaded.
  bool _resetCurrentLevelIndexOnStart = true;
  // Every wipe needs this; a load that waits for a closing wipe does not happen without it.
  engine::Transform* _transitionSilhouetteTransform = nullptr;
  const engine::Template* _targetIndicatorGO = nullptr;
  engine::GameObject* _blackSquareGO = nullptr;
  engine::GameObject* loadingIndicatorGO = nullptr;
  // Zero-based position in the current set's puzzles.
  engine::IntVariable* _currentLevelIndex = nullptr;
  // The puzzle count less one, refreshed in Awake and whenever the set changes.
  engine::IntVariable* _maxLevelIndex = nullptr;
  // What the loaded puzzle is worth, copied from one of the four below, or zero if it was already
  // solved.
  engine::IntVariable* _currentLevelCompletedPoints = nullptr;
  engine::IntVariable* _easyLevelCompletedPoints = nullptr;
  engine::IntVariable* _intermediateLevelCompletedPoints = nullptr;
  engine::IntVariable* _advancedLevelCompletedPoints = nullptr;
  engine::IntVariable* _expertLevelCompletedPoints = nullptr;
  // Follows the same scheme as the completion points.
  engine::IntVariable* _currentMaxTimePoints = nullptr;
  engine::IntVariable* _maxTimePointsEasy = nullptr;
  engine::IntVariable* _maxTimePointsIntermediate = nullptr;
  engine::IntVariable* _maxTimePointsAdvanced = nullptr;
  engine::IntVariable* _maxTimePointsExpert = nullptr;
  // Its contents are replaced when play moves on to the next set; the pointer stays the same.
  LevelsSO* _currentLevels = nullptr;
  // Set by a reload or next-level request and cleared at the end of LoadPuzzle; both requests are
  // ignored in between.
  engine::BoolVariable* _isLoadingLevel = nullptr;
  // The two hint requests are read while a puzzle loads, so one made during play takes effect at
  // the next load.
  engine::BoolVariable* _showFirstMove = nullptr;
  engine::BoolVariable* _showLastPiece = nullptr;
  // Tells whether the puzzle was solved before this load; a solve during play does not change it.
  engine::BoolVariable* _isCurrentLevelAlreadySolved = nullptr;
  // False from each puzzle load until the first completion event after it.
  engine::BoolVariable* _levelCompleted = nullptr;
  // These four receive the zero-based number of the puzzle just completed, a replay included.
  engine::IntVariable* _lastSolvedLevelEasy = nullptr;
  engine::IntVariable* _lastSolvedLevelIntermediate = nullptr;
  engine::IntVariable* _lastSolvedLevelAdvanced = nullptr;
  engine::IntVariable* _lastSolvedLevelExpert = nullptr;
  // Chosen by the current set's difficulty, whereas the points go by the record's.
  engine::FloatVariable* _currentStartTimerSecondsValue = nullptr;
  engine::FloatVariable* _easyStartTimerSecondsValue = nullptr;
  engine::FloatVariable* _intermediateStartTimerSecondsValue = nullptr;
  engine::FloatVariable* _advancedStartTimerSecondsValue = nullptr;
  engine::FloatVariable* _expertStartTimerSecondsValue = nullptr;
  // Only read here; its value is copied into the record on a save or a solve.
  engine::FloatVariable* _currentElapsedTime = nullptr;
  // Grows by the elapsed time of a first solve only.
  engine::FloatVariable* totalPlaytime = nullptr;
  engine::GameEvent* _levelCompletedEvent = nullptr;                // heard
  engine::GameEvent* _boardHasChangedEvent = nullptr;               // raised
  engine::GameEvent* _newLevelEvent = nullptr;                      // raised
  engine::GameEvent* _endGameEvent = nullptr;                       // raised
  engine::GameEvent* _reloadLevelEvent = nullptr;                   // heard
  engine::IntGameEvent* _loadLevelEvent = nullptr;                  // heard
  engine::GameEvent* _loadNextLevelEvent = nullptr;                 // heard
  engine::GameEvent* _levelLoaded = nullptr;                        // raised
  engine::GameEvent* _loadStartSceneEvent = nullptr;                // heard
  engine::GameEvent* _closeAllOpenWindowsEvent = nullptr;           // raised
  engine::GameEvent* _startTimerEvent = nullptr;                    // raised
  engine::GameEvent* _pauseTimerEvent = nullptr;                    // raised
  // Carries the time already spent on the puzzle.
  engine::FloatGameEvent* _resetTimerEvent = nullptr;               // raised
  // Raised both for an unsolved puzzle being left and for a first solve.
  PuzzleInstanceGameEvent* _savePuzzleInstanceGameEvent = nullptr;  // raised
  // Raised for a first solve only.
  PuzzleInstanceGameEvent* _updatePuzzleStatsEvent = nullptr;       // raised
  engine::GameEvent* _startWipeEvent = nullptr;                     // heard
  // Announces a closed wipe that loads nothing.
  engine::GameEvent* _wipeEndedEvent = nullptr;                     // raised
  engine::GameEvent* _saveCurrentPuzzleInstance = nullptr;          // heard
  engine::GameEvent* _saveGameSettingsOnSaveFileEvent = nullptr;    // raised
  engine::StringGameEvent* displayDebugMessageEvent = nullptr;      // raised
  engine::GameEvent* updateNotificationsEvent = nullptr;            // raised
  RunTimeGameData* _runtimeGameData = nullptr;

  // Channel handlers.
  void LoadLevel(int index);
  void OnLevelCompleted();
  void ReloadLevel();
  void LoadNextLevel();
  void LoadStartScene();
  void SaveCurrentPuzzleInstance();
  void StartWipeWhitoutLoadingCurrentLevel();

  // The loaded layout and its progress record; null before the first puzzle load.
  Puzzle* currentPuzzle() const { return _currentPuzzle.get(); }
  const std::shared_ptr<PuzzleInstance>& currentPuzzleInstance() const {
    return _currentPuzzleInstance;
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartWipe();
  void EndWipe();
  void DisableBlackSquare();
  void StartTimer();
  void LoadCurrentLevel();
  void LoadPuzzle();
  void UpdateLastSolvedLevel(const PuzzleInstance& puzzleInstance);
  // False when there is no further set, which sends the player to the start screen.
  bool GetNextCurrentLevels();
  // Needs a current set to copy into.
  void ChangeCurrentLevels(const LevelsSO& levels);
  float GetCurrentStartTimerSecondsValue() const;
  void UpdateLevelCompletedCurrentPoints(const PuzzleInstance& puzzleInstance);
  void UpdateCurrentMaxTimePoints(const PuzzleInstance& puzzleInstance);
  void ShowFirstMove();
  std::shared_ptr<PuzzleInstance> FindPuzzleInstance(const std::string& guid);
  void ShowCover(bool shown);
  void ClearHintRequests();
  int PuzzleCount() const;
  void PostDebugMessage(const std::string& text);

  // Never reset, so the end of the game is announced once per loader.
  bool _gameEnded = false;
  // A handle, because the layout can be destroyed while this still refers to it.
  engine::Handle<engine::GameObject> _currentPuzzleGO;
  // Kept across a reload so that a puzzle without stored progress finds its record again.
  std::shared_ptr<PuzzleInstance> _currentPuzzleInstance;
  // This and the next flag wait for the wipe to close, where LoadCurrentLevel uses them.
  bool _loadStartScene = false;
  bool _loadGameScene = false;
  // Matters only on the start screen, where it stops the first load from leaving at once.
  bool _firstLoad = true;
  engine::Handle<Puzzle> _currentPuzzle;
};

}  // namespace lastpiece
