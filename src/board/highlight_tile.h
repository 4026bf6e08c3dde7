#pragma once

#include "engine/core/component.h"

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

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::SpriteRenderer* _spriteRenderer = nullptr;
};

}  // namespace lastpiece
