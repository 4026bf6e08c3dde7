#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "board.h"
#include "outcome.h"
#include "outcome_memo.h"

namespace puzzlegen {

using Line = std::vector<Capture>;

// Memoised search over the boards reachable from one starting board. Every board passed in
// must be reachable from that start: the memo is keyed by the arrangement of ids only.
class Solver {
 public:
  explicit Solver(Board start) : start_(start) {}

  // The start's outcome when it has at most `limit` solutions. The search gives up as soon
  // as some reachable board has more (the start then has at least as many), which is far
  // cheaper than a full count on crowded layouts.
  static std::optional<Outcome> OutcomeWithin(const Board& start, std::uint64_t limit);

  Outcome OutcomeOf(const Board& board);
  Outcome StartOutcome() { return OutcomeOf(start_); }

  // Up to `limit` solutions from the start, in capture order.
  std::vector<Line> Solutions(std::size_t limit);
  // The first solution in capture order; empty when there is none.
  Line FirstSolution();
  // True when one solution opens with `attacker` taking `target` and ends with `survivor`
  // alone on the board.
  bool SolutionOpensWith(int attacker, int target, int survivor);

 private:
  void Collect(const Board& board, Line& line, std::size_t limit, std::vector<Line>& out);

  Board start_;
  OutcomeMemo memo_;
  std::uint64_t limit_ = std::numeric_limits<std::uint64_t>::max();
  // Set once a board over the limit was met; the memo is incomplete from then on.
  bool overLimit_ = false;
};

}  // namespace puzzlegen
