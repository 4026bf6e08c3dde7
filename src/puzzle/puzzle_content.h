#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/chess_piece_factory.h"
#include "board/chess_piece_type.h"
#include "engine/assets/asset_registry.h"
#include "engine/core/template.h"
#include "puzzle/difficult.h"
#include "puzzle/levels_so.h"
#include "puzzle/puzzle_so.h"

namespace lastpiece {

// The puzzles as written in content/puzzles/<difficulty>.json. A cell is [column from the left,
// row from the top], each 0..3.
struct PieceDefinition {
  std::string id;
  ChessPieceType type = ChessPieceType::Pawn;
  int x = 0;
  int y = 0;
};

struct PuzzleDefinition {
  std::string guid;
  std::vector<PieceDefinition> pieces;
  std::string firstMoveStart;  // id of the piece making the solution's first capture
  std::string firstMoveEnd;    // id of the piece it captures
  std::string lastPiece;       // id of the piece left at the end
};

struct PuzzleSetDefinition {
  Difficult difficulty = Difficult::Easy;
  std::vector<PuzzleDefinition> puzzles;
};

// The file names of the four sets, in set order, and their difficulty names.
std::string_view DifficultName(Difficult difficult);
std::filesystem::path PuzzleSetFile(const std::filesystem::path& contentDir, Difficult difficult);

// Throw ContentError naming the file (or source) and the fault: malformed JSON, a missing or
// mistyped field, a guid not in the 36-character form, an unknown piece type, a cell off the
// board, two pieces on one cell, a repeated piece id, or a hint naming no piece of the puzzle.
// A guid repeated across puzzles is no fault here: the progress model gives the later one a
// new guid. A set holds at most kMaxPuzzlesPerSet puzzles.
inline constexpr std::size_t kMaxPuzzlesPerSet = 1000;
PuzzleSetDefinition ParsePuzzleSet(std::string_view json, const std::string& source);
PuzzleSetDefinition ReadPuzzleSet(const std::filesystem::path& file);

// Called for each piece object of a layout while it is built, after its rule components, so
// that pictures and input can be added.
using PieceDecorator =
    std::function<void(engine::GameObject* pieceObject, ChessPiece* piece, ChessPieceType type)>;

struct LayoutOptions {
  float tileSize = 1;  // world units per cell
  ChessPieceLinks links;
  PieceDecorator decorate;  // may be empty
};

// A template that builds the layout: root "Puzzle <number>" holding the Puzzle component, one
// child per piece at the centre of its cell.
std::unique_ptr<engine::Template> MakePuzzleTemplate(const PuzzleDefinition& definition, int number,
                                                     PuzzleSO* owner, const LayoutOptions& options);

// Registers one LevelsSO per difficulty (named "<Difficulty>Levels") with its PuzzleSO assets
// ("<Difficulty> Puzzle <number>") in the registry. Reads every file before registering
// anything, so a faulty file leaves the registry as it was.
std::array<LevelsSO*, 4> LoadPuzzleSets(engine::AssetRegistry& registry,
                                        const std::filesystem::path& contentDir,
                                        const LayoutOptions& options);

}  // namespace lastpiece
