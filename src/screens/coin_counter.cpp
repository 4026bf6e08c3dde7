/*
 * Builds the player's coin balance as a number, alone or beside a coin icon. BuildCoinBalance
 * draws the icon, works out where the number must end and leaves the rest to BuildCoinCounter.
 * That function makes the counter on an inactive object and activates it once its shared variable
 * and events are set.
 */
#include "screens/coin_counter.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/gfx/image.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "game_ui/coin_picture.h"
#include "progress/coin_counter_display.h"
#include "screens/game_ui_widgets.h"

namespace lastpiece {
namespace {

// Room for the largest balance the sets pay ("12,440"), kept clear of the countdown in the
// middle of the top edge.
constexpr engine::Vec2 kCounterSize{200, 100};
constexpr float kCounterFontSize = 46;
constexpr float kIconGap = 14;

}  // namespace

CoinCounterDisplay* BuildCoinCounter(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 rightMiddle) {
  auto* go = engine::GameObject::Create("CoinCounter", parent, false);
  // The pivot at the right middle pins that edge to the given point, so a longer number grows to
  // the left, away from the icon.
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

CoinCounterDisplay* BuildCoinBalance(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 iconCentre, float iconSize) {
  auto* icon = engine::GameObject::Create("CoinIcon", parent);
  Place(icon, anchor, {iconSize, iconSize}, iconCentre);
  AddPicture(icon, SpriteOf("Coin", {iconSize, iconSize}, [iconSize](float scale) {
               // Drawn at the pixel size for the scale asked for: an icon of 100 at scale 1.5
               // gives 150 pixels and a radius of 74, one pixel short of the edge.
               const int px = static_cast<int>(std::lround(iconSize * scale));
               engine::Image picture(px, px);
               DrawCoin(picture, {px / 2.0f, px / 2.0f}, px / 2.0f - 1);
               return picture;
             }));
  // An icon of 100 centred at x = -96 puts the number's end at -96 - 50 - 14 = -160.
  return BuildCoinCounter(parent, anchor, {iconCentre.x - iconSize / 2 - kIconGap, iconCentre.y});
}

}  // namespace lastpiece
