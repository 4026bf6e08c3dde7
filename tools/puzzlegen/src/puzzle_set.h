#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"

namespace puzzlegen {

enum class Difficulty { Easy, Intermediate, Advanced, Expert };
inline constexpr std::array<Difficulty, 4> kDifficulties = {
    Difficulty::Easy, Difficulty::Intermediate, Difficulty::Advanced, Difficulty::Expert};

std::string_view DifficultyName(Difficulty difficulty);
std::optional<Difficulty> DifficultyFromName(std::string_view name);
// The set's file inside the puzzle folder, e.g. "easy.json".
std::string SetFileName(Difficulty difficulty);

// A piece's id in the files: "a" for the first piece, "b" for the second, ...
std::string PieceId(int index);

struct Puzzle {
  std::string guid;
  // A piece is named by its index in this list.
  std::vector<Piece> pieces;
  // First capture and survivor of one solution (the hints).
  int firstAttacker = 0;
  int firstTarget = 0;
  int lastPiece = 0;
};

struct PuzzleSet {
  Difficulty difficulty = Difficulty::Easy;
  std::vector<Puzzle> puzzles;
};

// What every shipped set must satisfy.
inline constexpr std::size_t kPuzzlesPerSet = 40;

struct PieceRange {
  int min;
  int max;
};
PieceRange PieceCountRange(Difficulty difficulty);

// One chess set's worth of each piece type, by type.
inline constexpr std::array<int, kPieceTypeCount> kChessSetLimits = {2, 2, 2, 2, 1, 1};

}  // namespace puzzlegen
