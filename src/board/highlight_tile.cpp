#include "board/highlight_tile.h"

#include "engine/core/game_object.h"
#include "engine/render2d/sprite_renderer.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {

void HighlightTile::Awake() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void HighlightTile::OnEnable() {
  if (_spriteRenderer == nullptr || _currentChessBoardTheme == nullptr) return;
  _spriteRenderer->color = _showAllMoves
                               ? _currentChessBoardTheme->allMovementsHighlightColor
                               : _currentChessBoardTheme->possibleMovementsHightlightColor;
}

}  // namespace lastpiece
