#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace puzzlegen {

inline constexpr int kBoardSize = 4;
inline constexpr int kCellCount = kBoardSize * kBoardSize;
// Each cell of a board key holds a piece id + 1 in four bits, so ids stop at 14.
inline constexpr int kMaxPieces = 15;

enum class PieceType : std::uint8_t { Pawn, Knight, Bishop, Rook, Queen, King };
inline constexpr int kPieceTypeCount = 6;

std::string_view PieceTypeName(PieceType type);
std::optional<PieceType> PieceTypeFromName(std::string_view name);
char PieceTypeLetter(PieceType type);

// x is the column (0 at the left), y the row (0 at the top).
struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

inline bool IsOnBoard(Cell cell) {
  return cell.x >= 0 && cell.x < kBoardSize && cell.y >= 0 && cell.y < kBoardSize;
}
inline int CellIndex(Cell cell) {
  return cell.y * kBoardSize + cell.x;
}
inline Cell CellAt(int index) {
  return {index % kBoardSize, index / kBoardSize};
}

struct Piece {
  PieceType type = PieceType::Pawn;
  Cell cell;
  friend bool operator==(const Piece&, const Piece&) = default;
};

// One capture; pieces are named by their index in the starting list.
struct Capture {
  int attacker = 0;
  int target = 0;
  Cell from;
  Cell to;
  friend bool operator==(const Capture&, const Capture&) = default;
};

// How a piece captures: the directions it looks in, and whether it slides along them to the
// first piece in the way or looks one step only.
struct Step {
  int dx;
  int dy;
};
struct Pattern {
  std::span<const Step> steps;
  bool slides;
};
Pattern PatternOf(PieceType type);

// A board during play: which piece stands on each cell. Small and copied by value so a
// search can branch freely.
class Board {
 public:
  // Pieces keep their list index as id. Throws std::invalid_argument for more than
  // kMaxPieces pieces, a cell off the board or two pieces on one cell.
  explicit Board(const std::vector<Piece>& pieces);

  std::optional<int> PieceAt(Cell cell) const {
    const int index = CellIndex(cell);
    if (!(occupied_ & (1u << index))) return std::nullopt;
    return static_cast<int>((cells_ >> (4 * index)) & 0xF) - 1;
  }
  PieceType TypeOf(int id) const { return types_[static_cast<std::size_t>(id)]; }
  int PieceCount() const { return pieceCount_; }
  // The id of the piece on the first occupied cell; the board must not be empty.
  int FirstPieceId() const;

  // Every capture available, in a fixed order: by attacker cell, then by the piece's rays.
  std::vector<Capture> Captures() const;
  // The same captures in the same order, handed to `visit` one by one until it returns
  // false; the search uses this to avoid building a list per board.
  template <typename Visit>
  void ForEachCapture(Visit&& visit) const;
  Board After(const Capture& capture) const;

  // Identifies the arrangement of ids among boards of one starting list.
  std::uint64_t Key() const { return cells_; }

 private:
  void Set(int cellIndex, std::optional<int> id);

  std::uint64_t cells_ = 0;
  // Bit CellIndex set: the cell is occupied.
  std::uint16_t occupied_ = 0;
  std::array<PieceType, kMaxPieces> types_{};
  int pieceCount_ = 0;
};

template <typename Visit>
void Board::ForEachCapture(Visit&& visit) const {
  for (int i = 0; i < kCellCount; ++i) {
    if (!(occupied_ & (1u << i))) continue;
    const Cell from = CellAt(i);
    const int attacker = *PieceAt(from);
    const Pattern pattern = PatternOf(TypeOf(attacker));
    for (const Step step : pattern.steps) {
      Cell to{from.x + step.dx, from.y + step.dy};
      while (IsOnBoard(to)) {
        if (const auto target = PieceAt(to)) {
          if (!visit(Capture{attacker, *target, from, to})) return;
          break;
        }
        if (!pattern.slides) break;
        to = {to.x + step.dx, to.y + step.dy};
      }
    }
  }
}

// Identifies a layout by what stands where, whatever the order of its pieces.
std::uint64_t PositionKey(const std::vector<Piece>& pieces);
// The key of the layout seen in a mirror beside the board (columns reversed). The rules
// have no left or right, so such a layout plays exactly like the original.
std::uint64_t MirroredPositionKey(const std::vector<Piece>& pieces);

}  // namespace puzzlegen
