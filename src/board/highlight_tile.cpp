/*
 * Swaps a tile between two looks. Awake keeps the sprite the tile starts with as its layer look,
 * and a hint replaces it until it is switched off or the tile is enabled again.
 */
#include "board/highlight_tile.h"

#include "engine/core/game_object.h"
#include "engine/render2d/sprite_renderer.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece {

void HighlightTile::Awake() {
  _spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (_spriteRenderer) _layerSprite = _spriteRenderer->sprite;
}

void HighlightTile::OnEnable() {
  // Left true, this would make the next ShowAsHint(true) return early and show no hint.
  _hint = false;
  ShowLayerLook();
}

void HighlightTile::ShowAsHint(bool hint) {
  if (hint == _hint || _spriteRenderer == nullptr || !_hintSprite) return;
  _hint = hint;
  if (!hint) {
    ShowLayerLook();
    return;
  }
  _spriteRenderer->sprite = _hintSprite;
  // White leaves the hint sprite's colours untinted.
  _spriteRenderer->color = engine::Color::White();
}

void HighlightTile::ShowLayerLook() {
  if (_spriteRenderer == nullptr) return;
  _spriteRenderer->sprite = _layerSprite;
  if (_currentChessBoardTheme == nullptr) return;
  _spriteRenderer->color = _showAllMoves
                               ? _currentChessBoardTheme->allMovementsHighlightColor
                               : _currentChessBoardTheme->possibleMovementsHightlightColor;
}

}  // namespace lastpiece
