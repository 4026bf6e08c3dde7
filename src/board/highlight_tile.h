#pragma once

#include "engine/core/component.h"
#include "engine/render2d/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace lastpiece {

class ChessBoardThemeSO;

// One cell of a highlight layer; it takes its layer's colour from the theme each time it shows.
class HighlightTile : public engine::Behaviour {
 public:
  // Screen data.
  bool _showAllMoves = false;  // true on the movement-pattern layer
  ChessBoardThemeSO* _currentChessBoardTheme = nullptr;
  // The look of a first-move hint's cell, drawn in its own colours (none: the tile's look).
  engine::SpritePtr _hintSprite;

  // Switches between the layer's look and the hint's; a tile shows its layer's look again each
  // time it is shown.
  void ShowAsHint(bool hint);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowLayerLook();

  engine::SpriteRenderer* _spriteRenderer = nullptr;
  engine::SpritePtr _layerSprite;
  bool _hint = false;
};

}  // namespace lastpiece
