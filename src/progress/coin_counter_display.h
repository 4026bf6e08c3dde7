#pragma once

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"

namespace engine {
class UIText;
}  // namespace engine

namespace lastpiece {

// The label of the coin balance. It redraws the balance on request and counts it up or down to
// a new value over a fixed time, writing the balance as it goes and asking for a save at the
// end. It sits on the label's own object.
class CoinCounterDisplay : public engine::Behaviour {
 public:
  // Screen data; a channel left empty is neither heard nor raised.
  float _addOrRemoveCoinsDuration = 2.0f;
  engine::IntVariable* _coinAmount = nullptr;
  engine::IntGameEvent* _addCoinsEvent = nullptr;
  engine::IntGameEvent* _removeCoinsEvent = nullptr;
  engine::GameEvent* _saveDataEvent = nullptr;
  engine::GameEvent* _updateUI = nullptr;

  // The balance in the current culture's digit grouping.
  void UpdateUI();
  // Counts up by the amount's size, whatever its sign.
  void OnAddCoins(int amountToAdd);
  // Counts down by the amount's size, to 0 when the balance holds less than the amount.
  void OnRemoveCoins(int amountToRemove);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CountTo(int from, int target);

  engine::UIText* _coinText = nullptr;
};

}  // namespace lastpiece
