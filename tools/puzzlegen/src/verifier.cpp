/*
 * Checks puzzle sets against the content rules and gathers every breach as a problem instead of
 * stopping at the first. Check looks at the set as a whole, hands each puzzle to CheckPuzzle, then
 * compares the difficulty of neighbouring reports. The two owner maps live as long as the
 * verifier, which is how a guid or position repeated in a later set is noticed. VerifyFolder feeds
 * all sets to one verifier and turns an unreadable file into a problem of its own.
 */
#include "verifier.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "board.h"
#include "guid.h"
#include "puzzle_file.h"
#include "solver.h"

namespace puzzlegen {

void Verifier::AddProblem(ProblemKind kind, std::string text) {
  problems_.push_back({kind, std::move(text)});
}

bool Verifier::HasProblem(ProblemKind kind) const {
  return std::any_of(problems_.begin(), problems_.end(),
                     [kind](const Problem& problem) { return problem.kind == kind; });
}

void Verifier::Check(const PuzzleSet& set, Difficulty expected) {
  const std::string setName(DifficultyName(expected));
  if (set.difficulty != expected) {
    AddProblem(ProblemKind::WrongDifficulty,
               setName + ": the file says \"" + std::string(DifficultyName(set.difficulty)) + "\"");
  }
  if (set.puzzles.size() != kPuzzlesPerSet) {
    AddProblem(ProblemKind::WrongPuzzleCount, setName + ": " + std::to_string(set.puzzles.size()) +
                                                  " puzzles instead of " +
                                                  std::to_string(kPuzzlesPerSet));
  }
  // Reports of earlier sets stay in the same vector; this mark keeps the order check from
  // comparing across two sets.
  const std::size_t firstReport = reports_.size();
  for (std::size_t i = 0; i < set.puzzles.size(); ++i) {
    CheckPuzzle(set.puzzles[i], expected, i + 1);
  }
  // Puzzles that got no report are passed over: if puzzle 2 is unsolvable, puzzle 3 is compared
  // with puzzle 1. Equal chances count as in order.
  for (std::size_t i = firstReport + 1; i < reports_.size(); ++i) {
    const PuzzleReport& before = reports_[i - 1];
    const PuzzleReport& report = reports_[i];
    if (report.failProbability < before.failProbability) {
      AddProblem(ProblemKind::OutOfOrder, setName + " " + std::to_string(report.number) +
                                              ": easier than puzzle " +
                                              std::to_string(before.number) + " before it");
    }
  }
}

void Verifier::CheckPuzzle(const Puzzle& puzzle, Difficulty difficulty, std::size_t number) {
  const std::string where = std::string(DifficultyName(difficulty)) + " " + std::to_string(number);
  // Malformed text never enters the owner map, so two puzzles with the same bad guid give two
  // BadGuid problems and no duplicate.
  if (!IsGuidText(puzzle.guid)) {
    AddProblem(ProblemKind::BadGuid, where + ": \"" + puzzle.guid + "\" is not a guid");
  } else if (const auto [owner, added] = guidOwners_.emplace(puzzle.guid, where); !added) {
    // A failed emplace leaves the first entry in place, so a third user of a guid is also reported
    // against the first one.
    AddProblem(ProblemKind::DuplicateGuid, where + ": guid already used by " + owner->second);
  }

  const int count = static_cast<int>(puzzle.pieces.size());
  const PieceRange range = PieceCountRange(difficulty);
  if (count < range.min || count > range.max) {
    AddProblem(ProblemKind::WrongPieceCount,
               where + ": " + std::to_string(count) + " pieces, the set takes " +
                   std::to_string(range.min) + " to " + std::to_string(range.max));
  }
  std::array<int, kPieceTypeCount> perType{};
  for (const Piece& piece : puzzle.pieces) ++perType[static_cast<std::size_t>(piece.type)];
  for (std::size_t type = 0; type < perType.size(); ++type) {
    if (perType[type] > kChessSetLimits[type]) {
      AddProblem(ProblemKind::TooManyOfType,
                 where + ": " + std::to_string(perType[type]) + " of " +
                     std::string(PieceTypeName(static_cast<PieceType>(type))) +
                     ", one chess set has " + std::to_string(kChessSetLimits[type]));
    }
  }

  // Declared outside the try block so that the board outlives it; the constructor throws when the
  // pieces cannot stand on a board.
  std::optional<Board> board;
  try {
    board.emplace(puzzle.pieces);
  } catch (const std::invalid_argument& error) {
    AddProblem(ProblemKind::BadLayout, where + ": " + error.what());
    // Without a board there is nothing to solve, and the position is not recorded either.
    return;
  }
  // Recorded before solving, so even an unsolvable puzzle claims its position against later ones.
  if (const auto [owner, added] = positionOwners_.emplace(PositionKey(puzzle.pieces), where);
      !added) {
    AddProblem(ProblemKind::DuplicatePosition, where + ": same position as " + owner->second);
  }

  Solver solver(*board);
  const Outcome outcome = solver.StartOutcome();
  if (outcome.solutions == 0) {
    AddProblem(ProblemKind::Unsolvable, where + ": no capture sequence leaves one piece");
    // Leaving before the report keeps an unsolvable puzzle out of the order check.
    return;
  }
  // Uses the solver that has just searched the start, so the answer comes from its memo. Hints
  // that fail are noted, but the puzzle still gets its report.
  if (!solver.SolutionOpensWith(puzzle.firstAttacker, puzzle.firstTarget, puzzle.lastPiece)) {
    AddProblem(ProblemKind::HintsNotFromSolution,
               where + ": no solution opens with " + PieceId(puzzle.firstAttacker) + " taking " +
                   PieceId(puzzle.firstTarget) + " and leaves " + PieceId(puzzle.lastPiece));
  }
  PuzzleReport report{
      difficulty, number, puzzle.guid, {}, outcome.solutions, outcome.failProbability};
  for (const Piece& piece : puzzle.pieces) report.pieces.push_back(piece.type);
  reports_.push_back(std::move(report));
}

Verifier VerifyFolder(const std::filesystem::path& folder) {
  Verifier verifier;
  for (const Difficulty difficulty : kDifficulties) {
    // The try sits inside the loop so that one unreadable set does not keep the others from being
    // checked.
    try {
      verifier.Check(ReadPuzzleSet(folder / SetFileName(difficulty)), difficulty);
    } catch (const PuzzleFileError& error) {
      verifier.AddProblem(ProblemKind::Unreadable, error.what());
    }
  }
  return verifier;
}

}  // namespace puzzlegen
