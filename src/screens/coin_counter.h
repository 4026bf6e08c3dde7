#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

class CoinCounterDisplay;

// The coin balance as a number under `parent` (a canvas or a rectangle on one), right-aligned so
// that its text ends at `rightMiddle` from `anchor` (fractions of the parent): beside a coin
// icon on its left. It redraws on update-UI and counts down on remove-coins, then asks for a
// game-data save.
CoinCounterDisplay* BuildCoinCounter(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 rightMiddle);

// A coin icon of `iconSize` centred at `iconCentre` from `anchor`, with the balance on its left.
CoinCounterDisplay* BuildCoinBalance(engine::GameObject* parent, engine::Vec2 anchor,
                                     engine::Vec2 iconCentre, float iconSize);

}  // namespace lastpiece
