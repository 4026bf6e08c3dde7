/*
 * Switches tile objects on and off from a grid of marks. Both ways of showing cells end in
 * ShowTiles, which sets marked and unmarked tiles alike, so a new grid replaces the old one
 * without a hide in between.
 */
#include "board/board_highlights.h"

#include <cstddef>

#include "board/highlight_tile.h"
#include "engine/core/game_object.h"

namespace lastpiece {

void BoardHighlights::HighLightAllowedMoves(const BoolGrid& moves) {
  ShowTiles(moves, false);
}

void BoardHighlights::ShowTiles(const BoolGrid& moves, bool hint) {
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      // Cell (1, 2) is entry 1 + 4 * 2 = 9. A list that is too short, or has an empty entry,
      // leaves that cell without a highlight.
      const auto entry = static_cast<std::size_t>(x + kBoardSize * y);
      if (entry >= _highLightTiles.size()) continue;
      engine::GameObject* tile = _highLightTiles[entry].get();
      if (tile == nullptr) continue;
      tile->SetActive(moves[x][y]);
      if (auto* look = tile->GetComponent<HighlightTile>()) look->ShowAsHint(hint && moves[x][y]);
    }
  }
}

void BoardHighlights::HighLightPosition(engine::Vec2 positionA, engine::Vec2 positionB) {
  BoolGrid moves{};
  for (engine::Vec2 cell : {positionA, positionB}) {
    const int x = CellIndex(cell.x);
    const int y = CellIndex(cell.y);
    // A cell off the board is dropped, and two equal cells light one tile.
    if (IsOnBoard(x, y)) moves[x][y] = true;
  }
  // The hint's cells look apart from the capture targets that the same layer shows.
  ShowTiles(moves, true);
}

void BoardHighlights::HideHighlights() {
  for (const auto& tile : _highLightTiles) {
    if (engine::GameObject* go = tile.get()) go->SetActive(false);
  }
}

}  // namespace lastpiece
