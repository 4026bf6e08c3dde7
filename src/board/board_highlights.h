#pragma once

#include <vector>

#include "board/board_cell.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace lastpiece {

// One layer of cell highlights over the board: the capture targets of a held piece, or its
// whole movement pattern. A tile is shown while its object is active.
class BoardHighlights : public engine::Behaviour {
 public:
  // Screen data: the tile of cell (x, y) is entry x + 4 * y.
  std::vector<engine::Handle<engine::GameObject>> _highLightTiles;

  // Shows exactly the tiles of the marked cells.
  void HighLightAllowedMoves(const BoolGrid& moves);
  // Shows exactly the tiles of the two cells (parts truncated).
  void HighLightPosition(engine::Vec2 positionA, engine::Vec2 positionB);
  void HideHighlights();

 private:
  // Shows exactly the marked tiles, in the hint's look or the layer's own.
  void ShowTiles(const BoolGrid& moves, bool hint);
};

}  // namespace lastpiece
