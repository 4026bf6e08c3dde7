#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle_set.h"

namespace puzzlegen {

enum class ProblemKind {
  Unreadable,
  WrongDifficulty,
  WrongPuzzleCount,
  BadGuid,
  DuplicateGuid,
  WrongPieceCount,
  TooManyOfType,
  BadLayout,
  Unsolvable,
  HintsNotFromSolution,
  DuplicatePosition,
  OutOfOrder,
};

struct Problem {
  ProblemKind kind;
  std::string text;
};

// What the verifier measured on one sound puzzle.
struct PuzzleReport {
  Difficulty difficulty;
  std::size_t number;  // 1-based position in its set
  std::string guid;
  std::vector<PieceType> pieces;
  std::uint64_t solutions;
  // Chance that uniformly random captures end stuck with more than one piece.
  double failProbability;
};

// Checks sets against the content rules, and each set against the sets checked before it
// (guids and positions must be unique across all of them).
class Verifier {
 public:
  void Check(const PuzzleSet& set, Difficulty expected);
  void AddProblem(ProblemKind kind, std::string text);

  const std::vector<Problem>& Problems() const { return problems_; }
  const std::vector<PuzzleReport>& Reports() const { return reports_; }
  bool HasProblem(ProblemKind kind) const;

 private:
  void CheckPuzzle(const Puzzle& puzzle, Difficulty difficulty, std::size_t number);

  std::vector<Problem> problems_;
  std::vector<PuzzleReport> reports_;
  std::unordered_map<std::string, std::string> guidOwners_;
  std::unordered_map<std::uint64_t, std::string> positionOwners_;
};

// Reads and checks the four set files of a puzzle folder.
Verifier VerifyFolder(const std::filesystem::path& folder);

}  // namespace puzzlegen
