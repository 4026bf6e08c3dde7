#pragma once

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "board/board_cell.h"
#include "board/board_controller.h"
#include "board/chess_piece.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace lastpiece {

// Plays capture sequences on a live board with the game's own rules: each capture is made the
// way a dropped piece makes it (rest position onto the target, the board removes the captured
// piece) and taken back the way an undo does, so the search sees exactly what play would.
class CaptureSearch {
 public:
  CaptureSearch(BoardController& board, ChessPieceRuntimeSet& pieces, float tileSize)
      : board_(board), pieces_(pieces), tileSize_(tileSize) {}

  struct Capture {
    ChessPiece* mover;
    int x, y;
  };

  // The captures possible now, in the order the pieces are registered.
  std::vector<Capture> Captures() {
    std::vector<Capture> out;
    for (ChessPiece* piece : pieces_.items()) {
      PickUp(*piece);
      const BoolGrid targets = piece->PossibleMoves(false);
      for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
          if (targets[x][y]) out.push_back({piece, x, y});
        }
      }
    }
    return out;
  }

  bool CanCapture(ChessPiece& mover, ChessPiece& target) {
    const engine::Vec2 cell = target.GetCurrentBoardPosition();
    for (const Capture& c : Captures()) {
      if (c.mover == &mover && c.x == static_cast<int>(cell.x) && c.y == static_cast<int>(cell.y))
        return true;
    }
    return false;
  }

  // Makes the capture; returns the captured piece (null if the board took nothing).
  ChessPiece* Make(const Capture& c) {
    Done done{c.mover, c.mover->resetPosition(), nullptr};
    const engine::Vec3 target = CellCentre(c.x, c.y, tileSize_);
    c.mover->SetResetPosition(target);
    c.mover->transform().SetPosition(target);
    done.captured = board_.RemoveBoardPiece(c.x, c.y);
    if (done.captured == nullptr) {
      c.mover->SetResetPosition(done.from);
      c.mover->transform().SetPosition(done.from);
      return nullptr;
    }
    done_.push_back(done);
    return done.captured;
  }

  void TakeBack() {
    const Done done = done_.back();
    done_.pop_back();
    done.captured->gameObject()->SetActive(true);
    done.mover->transform().SetPosition(done.from);
    done.mover->SetResetPosition(done.from);
    board_.UpdateBoardStatus();
  }

  // Whether some sequence of captures from here leaves exactly `last` (any piece when null).
  bool SolvableEndingWith(const ChessPiece* last) {
    dead_.clear();
    return Solvable(last);
  }

 private:
  bool Solvable(const ChessPiece* last) {
    if (pieces_.Count() == 1) return last == nullptr || pieces_.GetItemIndex(0) == last;
    if (last && !last->gameObject()->activeSelf()) return false;
    const auto key = Key();
    if (dead_.count(key)) return false;
    for (const Capture& c : Captures()) {
      if (Make(c) == nullptr) continue;
      const bool solved = Solvable(last);
      TakeBack();
      if (solved) return true;
    }
    dead_.insert(key);
    return false;
  }

  struct Done {
    ChessPiece* mover;
    engine::Vec3 from;
    ChessPiece* captured;
  };

  // As a drop does at pick-up: the cell of the rest position.
  void PickUp(ChessPiece& piece) const {
    const engine::Vec2 cell = piece.GetCurrentBoardPosition();
    piece.currentX = CellIndex(cell.x);
    piece.currentY = CellIndex(cell.y);
  }

  std::vector<std::pair<int, int>> Key() const {
    std::vector<std::pair<int, int>> key;
    for (ChessPiece* piece : pieces_.items()) {
      const engine::Vec2 cell = piece->GetCurrentBoardPosition();
      key.emplace_back(piece->GetInstanceID(), CellIndex(cell.x) * kBoardSize + CellIndex(cell.y));
    }
    std::sort(key.begin(), key.end());
    return key;
  }

  BoardController& board_;
  ChessPieceRuntimeSet& pieces_;
  float tileSize_;
  std::vector<Done> done_;
  std::set<std::vector<std::pair<int, int>>> dead_;
};

}  // namespace lastpiece
