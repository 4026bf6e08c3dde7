#pragma once

#include <memory>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Template;
class Transform;
class UIText;
}  // namespace engine

namespace lastpiece {

class GameResource;

// The level-completed screen. It counts the completion points and then the time points up,
// making coin tokens as it counts, counts the solve in the statistics, asks for a save and
// then offers Next.
class LevelCompletedInfoUI : public engine::Behaviour {
 public:
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kSaveDelay = 0.5f;
  static constexpr float kNextButtonDelay = 0.6f;

  // Screen data.
  const engine::Template* _coinGameResourcePf = nullptr;
  engine::Handle<engine::UIText> _levelCompletedPointsText;
  engine::Handle<engine::UIText> _timePointsText;
  engine::Handle<engine::Transform> _levelCompletedCoinIconParentTransform;  // tokens start here
  engine::Handle<engine::Transform> _levelCompletedCoinIconTransform;        // punched
  engine::Handle<engine::Transform> _timePointsCoinIconParentTransform;
  engine::Handle<engine::Transform> _timePointsCoinIconTransform;
  engine::Handle<engine::GameObject> _nextButtonGO;
  engine::IntVariable* _currrentLevelCompletedPoints = nullptr;
  engine::BoolVariable* _isCurrentLevelAlreadySolved = nullptr;
  engine::FloatVariable* _currentTimeRemaining = nullptr;
  engine::FloatVariable* _startTimerSecondsValue = nullptr;
  engine::IntVariable* _currentMaxTimePoints = nullptr;
  engine::IntVariable* _totalCoinsEarned = nullptr;
  engine::IntVariable* _totalPuzzlesSolvedWithinTimeLimit = nullptr;
  engine::BoolVariable* isSaving = nullptr;
  engine::GameEvent* _loadNextLevelEvent = nullptr;
  engine::GameEvent* _levelLoadedEvent = nullptr;
  engine::GameEvent* _pauseTimerEvent = nullptr;
  engine::GameEvent* _saveGameDataEvent = nullptr;
  // Where coins counted as earned go when the screen closes before their tokens are made.
  engine::IntVariable* _coinAmount = nullptr;
  engine::GameEvent* _updateUIEvent = nullptr;

  // Starts the payout (bound in screen data).
  void UpdateUI();
  // The Next button's click.
  void LoadNextLevel();
  // floor(remaining x maximum / start seconds) + 1 in single precision, product first; 0 with
  // less than a second left.
  int GetTimePoints() const;
  void SaveGameData();
  void ShowNextButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  // A payout cut short pays what it still owes into the balance.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One payout's count-up state, shared by both counts.
  struct CountUp {
    int coinCounter = 0;
    int currentCoinValue = 0;
    int prevCoinValue = 0;
    bool isScaling = false;
    int completedPoints = 0;
    int timePoints = 0;
  };
  // What differs between the two counts.
  struct Stage {
    engine::Handle<engine::UIText> label;
    engine::Handle<engine::Transform> iconParent;
    engine::Handle<engine::Transform> icon;
    bool isTimePoints;
  };

  using CountUpPtr = std::shared_ptr<CountUp>;

  void StartCount(const CountUpPtr& count, const Stage& stage, int endValue);
  void CountStep(const CountUpPtr& count, const Stage& stage, int value);
  void CountEnd(const CountUpPtr& count, const Stage& stage, int endValue);
  // A token worth currentCoinValue at the stage's icon, which punches unless one already does.
  void MakeToken(const CountUpPtr& count, const Stage& stage);
  Stage CompletionStage() const;
  Stage TimeStage() const;
  void OnLevelLoaded();
  void SettleUnpaidCoins();

  engine::Tween _countTween;
  bool _payoutRunning = false;  // from UpdateUI to the end of the time count
  int _coinsNotInTokens = 0;    // earned in this payout and not yet put into a token
  std::vector<engine::Handle<GameResource>> _tokens;  // made in this payout
};

}  // namespace lastpiece
