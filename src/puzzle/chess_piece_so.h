#pragma once

#include <memory>
#include <string>

#include "board/chess_piece_type.h"
#include "engine/assets/data_asset.h"
#include "engine/render2d/sprite.h"

namespace lastpiece {

// The pictures of one piece kind in one set.
class ChessPieceSO : public engine::DataAsset {
 public:
  explicit ChessPieceSO(std::string name = "ChessPieceSO") : engine::DataAsset(std::move(name)) {}

  ChessPieceType type = ChessPieceType::Pawn;  // as authored; pieces choose by their own type
  engine::SpritePtr sprite;
  engine::SpritePtr outline;
  engine::SpritePtr shadow;
};

using ChessPieceSOPtr = std::shared_ptr<ChessPieceSO>;

// One set of piece pictures; a piece takes the member named after its type.
struct ChessSetUI {
  ChessPieceSOPtr pawn;
  ChessPieceSOPtr knight;
  ChessPieceSOPtr rook;
  ChessPieceSOPtr bishop;
  ChessPieceSOPtr queen;
  ChessPieceSOPtr king;

  // The member for the type; null for a value outside the six.
  const ChessPieceSOPtr& For(ChessPieceType type) const;
};

}  // namespace lastpiece
