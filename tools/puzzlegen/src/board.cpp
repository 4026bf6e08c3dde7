/*
 * Implements the packed 4x4 board, the capture pattern of each piece type and the layout keys. A
 * Board keeps four bits per cell for the piece id plus one, along with an occupancy mask; Set
 * changes both together, and the constructor and After place or move pieces only through it.
 * PositionKey uses the same packing but stores piece types instead of ids, so it does not depend
 * on list order.
 */
#include "board.h"

#include <bit>
#include <stdexcept>
#include <string>

namespace puzzlegen {
namespace {

// Indexed by the PieceType value, as are the letters below, so both must keep the enum's order.
constexpr std::array<std::string_view, kPieceTypeCount> kNames = {"Pawn", "Knight", "Bishop",
                                                                  "Rook", "Queen",  "King"};
constexpr std::array<char, kPieceTypeCount> kLetters = {'P', 'N', 'B', 'R', 'Q', 'K'};

// Rows count downward, so a dy of -1 points to the top. The order of steps in these tables decides
// the order in which captures are listed.
constexpr std::array<Step, 4> kRookRays = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::array<Step, 4> kBishopRays = {{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
constexpr std::array<Step, 8> kQueenRays = {
    {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
constexpr std::array<Step, 8> kKingSteps = {
    {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
constexpr std::array<Step, 8> kKnightSteps = {
    {{-1, 2}, {1, 2}, {-1, -2}, {1, -2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}}};
// Pawns of either colour capture toward the top row only.
constexpr std::array<Step, 2> kPawnSteps = {{{-1, -1}, {1, -1}}};

constexpr std::uint64_t kNibble = 0xF;

}  // namespace

// The returned span refers to the constant tables above, so it stays valid for the whole run.
Pattern PatternOf(PieceType type) {
  switch (type) {
    case PieceType::Pawn:
      return {kPawnSteps, false};
    case PieceType::Knight:
      return {kKnightSteps, false};
    case PieceType::Bishop:
      return {kBishopRays, true};
    case PieceType::Rook:
      return {kRookRays, true};
    case PieceType::Queen:
      return {kQueenRays, true};
    case PieceType::King:
      return {kKingSteps, false};
  }
  return {{}, false};
}

std::string_view PieceTypeName(PieceType type) {
  return kNames[static_cast<std::size_t>(type)];
}

std::optional<PieceType> PieceTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<PieceType>(i);
  }
  return std::nullopt;
}

char PieceTypeLetter(PieceType type) {
  return kLetters[static_cast<std::size_t>(type)];
}

Board::Board(const std::vector<Piece>& pieces) {
  if (pieces.size() > static_cast<std::size_t>(kMaxPieces)) {
    throw std::invalid_argument("a board holds at most " + std::to_string(kMaxPieces) + " pieces");
  }
  for (std::size_t id = 0; id < pieces.size(); ++id) {
    const Piece& piece = pieces[id];
    if (!IsOnBoard(piece.cell)) throw std::invalid_argument("a piece stands off the board");
    // Only earlier pieces have been placed at this point, so an occupied cell means a duplicate.
    if (PieceAt(piece.cell)) throw std::invalid_argument("two pieces share a cell");
    types_[id] = piece.type;
    Set(CellIndex(piece.cell), static_cast<int>(id));
  }
  pieceCount_ = static_cast<int>(pieces.size());
}

int Board::FirstPieceId() const {
  // The lowest set bit is the first occupied cell in row order: with bits 2 and 5 set the result
  // is index 2, column 2 of the top row.
  return *PieceAt(CellAt(std::countr_zero(occupied_)));
}

std::vector<Capture> Board::Captures() const {
  std::vector<Capture> captures;
  ForEachCapture([&captures](const Capture& capture) {
    captures.push_back(capture);
    return true;
  });
  return captures;
}

Board Board::After(const Capture& capture) const {
  Board next = *this;
  next.Set(CellIndex(capture.from), std::nullopt);
  // Overwriting the target's cell removes the captured piece, so the count drops by one. Ids and
  // types_ stay as they were, which keeps captures meaningful along a whole line of play.
  next.Set(CellIndex(capture.to), capture.attacker);
  --next.pieceCount_;
  return next;
}

void Board::Set(int cellIndex, std::optional<int> id) {
  const int shift = 4 * cellIndex;
  // The old four bits must be cleared first, or the new id would be merged with them. Id 2 on cell
  // 5 is stored as 3 shifted by 20 bits; zero is left for an empty cell.
  cells_ &= ~(kNibble << shift);
  occupied_ &= static_cast<std::uint16_t>(~(1u << cellIndex));
  if (id) {
    cells_ |= static_cast<std::uint64_t>(*id + 1) << shift;
    occupied_ |= static_cast<std::uint16_t>(1u << cellIndex);
  }
}

namespace {

std::uint64_t KeyOf(const std::vector<Piece>& pieces, bool mirrored) {
  std::uint64_t key = 0;
  for (const Piece& piece : pieces) {
    const Cell cell = mirrored ? Cell{kBoardSize - 1 - piece.cell.x, piece.cell.y} : piece.cell;
    // One is added so that a Pawn, whose value is 0, differs from an empty cell. A Rook at column
    // 1, row 2 puts 4 at bit 36; mirrored, it moves to column 2 and bit 40.
    key |= static_cast<std::uint64_t>(static_cast<int>(piece.type) + 1) << (4 * CellIndex(cell));
  }
  return key;
}

}  // namespace

std::uint64_t PositionKey(const std::vector<Piece>& pieces) {
  return KeyOf(pieces, false);
}

std::uint64_t MirroredPositionKey(const std::vector<Piece>& pieces) {
  return KeyOf(pieces, true);
}

}  // namespace puzzlegen
