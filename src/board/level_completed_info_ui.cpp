/*
 * Pays out a solved level as coin tokens while two labels count up. UpdateUI starts the completion
 * count, whose end starts the time count, whose end schedules the save request and then the Next
 * button. One CountUp travels through the tween callbacks of both counts. Beside it,
 * _coinsNotInTokens and _tokens record where the earned coins are, so that SettleUnpaidCoins can
 * work out what is still owed when the screen is hidden or destroyed midway.
 */
#include "board/level_completed_info_ui.h"

#include <cmath>
#include <string>

#include "board/game_resource.h"
#include "board/resource_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"
#include "foundation/coin_sum.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

void Add(engine::IntVariable* v, int amount) {
  if (v) v->SetValue(SaturatingAdd(v->Value(), amount));
}

void SetText(const engine::Handle<engine::UIText>& label, int value) {
  if (engine::UIText* text = label.get()) text->text = std::to_string(value);
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool active) {
  if (engine::GameObject* g = go.get()) g->SetActive(active);
}

}  // namespace

void LevelCompletedInfoUI::Awake() {
  Listen(
      _levelLoadedEvent, [this] { OnLevelLoaded(); }, this);
}

void LevelCompletedInfoUI::OnEnable() {
  SetActive(_nextButtonGO, false);
  SetText(_levelCompletedPointsText, 0);
  SetText(_timePointsText, 0);
  Raise(_pauseTimerEvent);
}

void LevelCompletedInfoUI::OnDisable() {
  SettleUnpaidCoins();
}

void LevelCompletedInfoUI::OnDestroy() {
  StopListening(_levelLoadedEvent, this);
}

void LevelCompletedInfoUI::OnLevelLoaded() {
  SetActive(_nextButtonGO, false);
  gameObject()->SetActive(false);
}

void LevelCompletedInfoUI::UpdateUI() {
  // A level without points or one solved before goes straight to Next: no tokens, no statistics
  // and no save request.
  if (ValueOf(_currrentLevelCompletedPoints) == 0 || ValueOf(_isCurrentLevelAlreadySolved)) {
    SetText(_levelCompletedPointsText, 0);
    SetText(_timePointsText, 0);
    ShowNextButton();
    return;
  }
  // Set before the counts begin, so that a repeated call takes the branch above instead of paying
  // again.
  SetValue(_isCurrentLevelAlreadySolved, true);
  auto count = std::make_shared<CountUp>();
  // Negative points pay their magnitude: -30 pays 30.
  count->completedPoints = std::abs(ValueOf(_currrentLevelCompletedPoints));
  count->timePoints = GetTimePoints();
  if (ValueOf(_currentTimeRemaining) > 0) Add(_totalPuzzlesSolvedWithinTimeLimit, 1);
  _payoutRunning = true;
  // Both counts are owed from the start, so a screen closed during the first count still pays the
  // time points.
  _coinsNotInTokens = SaturatingAdd(count->completedPoints, count->timePoints);
  _tokens.clear();
  StartCount(count, CompletionStage(), count->completedPoints);
  // The statistic takes the full amount now, not as tokens land; settling an interrupted payout
  // therefore touches only the balance.
  Add(_totalCoinsEarned, count->completedPoints);
  Add(_totalCoinsEarned, count->timePoints);
}

int LevelCompletedInfoUI::GetTimePoints() const {
  const float remaining = ValueOf(_currentTimeRemaining);
  if (remaining < 1.0f) return 0;
  const float startSeconds = ValueOf(_startTimerSecondsValue);
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(startSeconds > 0)) return 0;  // no allowance: nothing to divide by
  const float product = remaining * static_cast<float>(ValueOf(_currentMaxTimePoints));
  // With 30 s left of 60 and a maximum of 10, 30 x 10 / 60 is 5, and the added one makes 6.
  const float quotient = product / startSeconds;
  return static_cast<int>(std::floor(quotient)) + 1;
}

void LevelCompletedInfoUI::LoadNextLevel() {
  Raise(_loadNextLevelEvent);
}

void LevelCompletedInfoUI::SaveGameData() {
  Raise(_saveGameDataEvent);
}

void LevelCompletedInfoUI::ShowNextButton() {
  SetActive(_nextButtonGO, true);
}

LevelCompletedInfoUI::Stage LevelCompletedInfoUI::CompletionStage() const {
  return {_levelCompletedPointsText, _levelCompletedCoinIconParentTransform,
          _levelCompletedCoinIconTransform, false};
}

LevelCompletedInfoUI::Stage LevelCompletedInfoUI::TimeStage() const {
  return {_timePointsText, _timePointsCoinIconParentTransform, _timePointsCoinIconTransform, true};
}

// The callbacks copy count and stage, because the Stage passed in is a temporary that is gone
// before the first step runs.
void LevelCompletedInfoUI::StartCount(const CountUpPtr& count, const Stage& stage, int endValue) {
  // The default ease never passes the end value, so the label never shows more than is paid.
  _countTween =
      engine::TweenManager::Instance()
          .To<int>([] { return 0; },
                   [this, count, stage](int value) { CountStep(count, stage, value); }, endValue,
                   kCountSeconds)
          .SetEase(engine::kDefaultEase)
          .SetLink(lifetime())
          .OnComplete([this, count, stage, endValue] { CountEnd(count, stage, endValue); });
}

void LevelCompletedInfoUI::CountStep(const CountUpPtr& count, const Stage& stage, int value) {
  SetText(stage.label, value);
  // Tokens come on every second step.
  if (++count->coinCounter % 2 != 0) return;
  // The token takes the rise since the last even step, including the odd step between. Steps at 3,
  // 7, 12 and 15 give tokens of 7 and 8.
  count->currentCoinValue = value - count->prevCoinValue;
  if (count->currentCoinValue != 0) MakeToken(count, stage);
  count->prevCoinValue = value;
}

void LevelCompletedInfoUI::CountEnd(const CountUpPtr& count, const Stage& stage, int endValue) {
  // The remainder, so that one count's tokens always sum to its points.
  count->currentCoinValue = endValue - count->prevCoinValue;
  if (count->currentCoinValue != 0) MakeToken(count, stage);
  count->currentCoinValue = 0;
  // The time count starts again from 0 with the same CountUp. After 50 completion points, a stale
  // 50 here would make a first token at 4 worth -46.
  count->prevCoinValue = 0;
  if (!stage.isTimePoints) {
    StartCount(count, TimeStage(), count->timePoints);
    return;
  }
  // The points have been counted out, so closing the screen from here on is no longer an
  // interruption.
  _payoutRunning = false;
  SetValue(isSaving, true);
  Invoke([this] { SaveGameData(); }, kSaveDelay);
  // The button's delay is longer than the save's, so the save is requested before Next appears.
  Invoke([this] { ShowNextButton(); }, kNextButtonDelay);
}

void LevelCompletedInfoUI::MakeToken(const CountUpPtr& count, const Stage& stage) {
  if (_coinGameResourcePf == nullptr) return;
  const engine::Vec3 at = stage.iconParent ? stage.iconParent->position() : engine::Vec3{};
  engine::GameObject* go = engine::Instantiate(*_coinGameResourcePf, at);
  if (auto* token = go->GetComponent<GameResource>()) {
    token->value = count->currentCoinValue;
    // These coins now belong to the token; left in the sum as well, they would be paid twice if
    // the screen closed.
    _coinsNotInTokens -= token->value;
    _tokens.emplace_back(token);
  }
  go->transform().SetPosition(at);
  engine::Transform* icon = stage.icon.get();
  if (icon == nullptr || count->isScaling) return;
  count->isScaling = true;
  // The callback holds the shared count and not the screen, so it stays valid if the screen goes
  // before the punch ends.
  PunchIcon(*icon, [count] { count->isScaling = false; });
}

// Hiding in mid-count pays only coins without a token. With 56 earned and 20 in tokens, 36 go to
// the balance and the tokens still deliver their 20.
void LevelCompletedInfoUI::SettleUnpaidCoins() {
  const bool interrupted = _payoutRunning;
  int owed = 0;
  if (interrupted) {
    // Stopped first, so that no later step turns coins paid here into tokens as well.
    _countTween.Kill();
    _payoutRunning = false;
    owed = SaturatingAdd(owed, _coinsNotInTokens);
    _coinsNotInTokens = 0;
  }
  // Going with the screen, tokens not yet handed over would take their coins with them.
  if (gameObject()->destroyed()) {
    for (const auto& handle : _tokens) {
      GameResource* token = handle.get();
      // The ResourceManager already owes a collected token's value; adding it here would pay it
      // twice.
      if (token == nullptr || token->collected()) continue;
      owed = SaturatingAdd(owed, token->value);
      engine::Destroy(token->gameObject());
    }
    _tokens.clear();
  }
  if (owed != 0 && _coinAmount) {
    Add(_coinAmount, owed);
    Raise(_updateUIEvent);
  }
  // The count never reached its own save request.
  if (interrupted) SaveGameData();
}

}  // namespace lastpiece
