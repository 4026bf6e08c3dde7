#include "screens/coin_counter.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "progress/coin_counter_display.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

// Room for the largest balance the sets pay ("12,440"), kept clear of the countdown in the
// middle of the top edge.
constexpr engine::Vec2 kCounterSize{200, 100};
constexpr float kCounterFontSize = 46;

}  // namespace

CoinCounterDisplay* BuildCoinCounter(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 rightMiddle) {
  auto* go = engine::GameObject::Create("CoinCounter", parent, false);
  Place(go, anchor, kCounterSize, rightMiddle, {1, 0.5f});
  auto* text = go->AddComponent<engine::UIText>();
  text->fontSize = kCounterFontSize;
  text->bold = true;
  text->color = ui_look::kNumberInk;
  text->alignment = engine::Alignment::MiddleRight;
  text->wordWrap = false;
  auto* counter = go->AddComponent<CoinCounterDisplay>();
  counter->_coinAmount = &Shared(keys::coinAmount);
  counter->_removeCoinsEvent = &Shared(keys::removeCoinsEvent);
  counter->_saveDataEvent = &Shared(keys::saveGameDataEvent);
  counter->_updateUI = &Shared(keys::updateUIEvent);
  go->SetActive(true);
  return counter;
}

}  // namespace lastpiece
