/*
 * Searches every capture sequence from a board and reduces each position to three figures: how
 * many sequences end with one piece, which pieces can be that last one, and how likely random play
 * is to get stuck. OutcomeOf recurses and fills the memo, and the other queries lean on it:
 * Collect uses it to skip hopeless branches, and SolutionOpensWith reads the survivor bits of the
 * board after the opening. The bounded query runs on a solver of its own, so a search cut short
 * leaves no partial memo behind.
 */
#include "solver.h"

namespace puzzlegen {
namespace {

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  // Compares before adding, because a sum past the maximum would already have wrapped to a small
  // number.
  const auto max = std::numeric_limits<std::uint64_t>::max();
  return a > max - b ? max : a + b;
}

}  // namespace

Outcome Solver::OutcomeOf(const Board& board) {
  if (const auto found = memo_.Find(board.Key())) return *found;

  Outcome outcome;
  if (board.PieceCount() == 1) {
    outcome.solutions = 1;
    outcome.survivors = 1u << board.FirstPieceId();
  } else {
    double failSum = 0.0;
    int captureCount = 0;
    board.ForEachCapture([&](const Capture& capture) {
      const Outcome next = OutcomeOf(board.After(capture));
      outcome.solutions = SaturatingAdd(outcome.solutions, next.solutions);
      outcome.survivors |= next.survivors;
      // Captures are equally likely, so the chances are averaged: one failing opening out of four
      // gives 1 / 4 = 0.25.
      failSum += next.failProbability;
      ++captureCount;
      overLimit_ = overLimit_ || outcome.solutions > limit_;
      return !overLimit_;
    });
    // Some captures may not have been counted here, so this partial outcome must not enter the
    // memo.
    if (overLimit_) return outcome;
    // A board with pieces to spare and nothing to capture is a dead end.
    outcome.failProbability = captureCount == 0 ? 1.0 : failSum / captureCount;
  }
  memo_.Insert(board.Key(), outcome);
  return outcome;
}

std::optional<Outcome> Solver::OutcomeWithin(const Board& start, std::uint64_t limit) {
  Solver solver(start);
  solver.limit_ = limit;
  const Outcome outcome = solver.StartOutcome();
  if (solver.overLimit_) return std::nullopt;
  return outcome;
}

std::vector<Line> Solver::Solutions(std::size_t limit) {
  std::vector<Line> out;
  Line line;
  Collect(start_, line, limit, out);
  return out;
}

Line Solver::FirstSolution() {
  auto solutions = Solutions(1);
  return solutions.empty() ? Line{} : std::move(solutions.front());
}

bool Solver::SolutionOpensWith(int attacker, int target, int survivor) {
  if (survivor < 0 || survivor >= start_.PieceCount()) return false;
  for (const Capture& capture : start_.Captures()) {
    if (capture.attacker == attacker && capture.target == target) {
      // Survivors hold one bit per piece id: 0b100 shifted right by 2 gives 1, so piece 2 can be
      // the last.
      return (OutcomeOf(start_.After(capture)).survivors >> survivor) & 1u;
    }
  }
  return false;
}

void Solver::Collect(const Board& board, Line& line, std::size_t limit, std::vector<Line>& out) {
  if (out.size() >= limit) return;
  if (board.PieceCount() == 1) {
    out.push_back(line);
    return;
  }
  board.ForEachCapture([&](const Capture& capture) {
    const Board next = board.After(capture);
    if (OutcomeOf(next).solutions == 0) return true;
    line.push_back(capture);
    Collect(next, line, limit, out);
    // All branches share one line, so the capture must come off again before the next one is
    // tried.
    line.pop_back();
    return out.size() < limit;
  });
}

}  // namespace puzzlegen
