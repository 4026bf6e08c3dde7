#include "progress/coin_counter_display.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/localization/text_format.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

// Whole-number sums that stay inside the balance's range instead of wrapping.
int Clamped(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::int64_t Magnitude(int amount) {
  return std::llabs(static_cast<std::int64_t>(amount));
}

}  // namespace

void CoinCounterDisplay::Awake() {
  _coinText = GetComponent<engine::UIText>();
  Listen(
      _addCoinsEvent, [this](int& amount) { OnAddCoins(amount); }, this);
  Listen(
      _removeCoinsEvent, [this](int& amount) { OnRemoveCoins(amount); }, this);
  Listen(
      _updateUI, [this] { UpdateUI(); }, this);
}

void CoinCounterDisplay::OnEnable() {
  UpdateUI();
}

void CoinCounterDisplay::Start() {
  UpdateUI();
}

void CoinCounterDisplay::OnDestroy() {
  StopListening(_addCoinsEvent, this);
  StopListening(_removeCoinsEvent, this);
  StopListening(_updateUI, this);
}

void CoinCounterDisplay::UpdateUI() {
  if (_coinText) _coinText->text = engine::Format("{0:N0}", ValueOf(_coinAmount));
}

void CoinCounterDisplay::OnAddCoins(int amountToAdd) {
  const int balance = ValueOf(_coinAmount);
  CountTo(balance, Clamped(balance + Magnitude(amountToAdd)));
}

void CoinCounterDisplay::OnRemoveCoins(int amountToRemove) {
  const int balance = ValueOf(_coinAmount);
  CountTo(balance, balance >= amountToRemove ? Clamped(balance - Magnitude(amountToRemove)) : 0);
}

void CoinCounterDisplay::CountTo(int from, int target) {
  // The count is the tweening's own: it runs to its end and its save even when the label goes
  // first, so it touches only the shared assets and a label that still lives. It starts from
  // the balance as it was asked for: the reset that asks for it zeroes the balance before the
  // count's first step, and the player still sees the coins go.
  engine::IntVariable* balance = _coinAmount;
  engine::GameEvent* save = _saveDataEvent;
  const engine::Handle<CoinCounterDisplay> self(this);
  engine::TweenManager::Instance()
      .To<int>([from] { return from; },
               [balance, self](int value) {
                 SetValue(balance, value);
                 if (CoinCounterDisplay* counter = self.get()) counter->UpdateUI();
               },
               target, _addOrRemoveCoinsDuration)
      .OnComplete([save] { Raise(save); });
}

}  // namespace lastpiece
