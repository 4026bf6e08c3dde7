#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"

namespace lastpiece {

class ChessPiece;
class PuzzleSO;

// The root of a puzzle layout: its pieces and the solution's first move and last piece.
class Puzzle : public engine::Behaviour {
 public:
  // Screen data.
  PuzzleSO* _puzzleSO = nullptr;  // the asset whose layout this is
  ChessPiece* _firstMoveStartPiece = nullptr;
  ChessPiece* _fisrtMoveEndPiece = nullptr;
  ChessPiece* _lastPiece = nullptr;
  // Unset: filled when enabled from the pieces on the layout's active objects.
  std::optional<std::vector<ChessPiece*>> _pieces;

 protected:
  // Hides the authoring board and puts every piece on the board.
  void OnEnable() override;
  // Takes every piece off the board.
  void OnDisable() override;
};

}  // namespace lastpiece
