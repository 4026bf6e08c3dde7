#include "board/board_highlights.h"

#include <cstddef>

#include "engine/core/game_object.h"

namespace lastpiece {

void BoardHighlights::HighLightAllowedMoves(const BoolGrid& moves) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      const auto entry = static_cast<std::size_t>(x + kBoardSize * y);
      if (entry >= _highLightTiles.size()) continue;
      if (engine::GameObject* tile = _highLightTiles[entry].get()) tile->SetActive(moves[x][y]);
    }
  }
}

void BoardHighlights::HighLightPosition(engine::Vec2 positionA, engine::Vec2 positionB) {
  BoolGrid moves{};
  for (engine::Vec2 cell : {positionA, positionB}) {
    const int x = CellIndex(cell.x);
    const int y = CellIndex(cell.y);
    if (IsOnBoard(x, y)) moves[x][y] = true;
  }
  HighLightAllowedMoves(moves);
}

void BoardHighlights::HideHighlights() {
  for (const auto& tile : _highLightTiles) {
    if (engine::GameObject* go = tile.get()) go->SetActive(false);
  }
}

}  // namespace lastpiece
