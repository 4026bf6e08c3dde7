#include "generator.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>

#include "guid.h"
#include "layout_search.h"
#include "parallel.h"
#include "random.h"
#include "solver.h"

namespace puzzlegen {
namespace {

// How many puzzles of each size a set takes; larger layouts go to the later sets.
struct Share {
  int pieces;
  std::size_t puzzles;
};
constexpr Share kEasyShares[] = {{3, 16}, {4, 24}};
constexpr Share kIntermediateShares[] = {{5, 20}, {6, 20}};
constexpr Share kAdvancedShares[] = {{6, 8}, {7, 16}, {8, 16}};
constexpr Share kExpertShares[] = {{8, 15}, {9, 25}};

std::span<const Share> SharesOf(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::Easy:
      return kEasyShares;
    case Difficulty::Intermediate:
      return kIntermediateShares;
    case Difficulty::Advanced:
      return kAdvancedShares;
    case Difficulty::Expert:
      return kExpertShares;
  }
  return {};
}

// Bigger layouts need longer searches to reach a single solution.
int SearchSteps(int pieces) {
  return pieces <= 5 ? 200 : pieces <= 7 ? 600 : 2000;
}

// Searches run in batches; a share stops searching once it has this many eligible layouts
// per puzzle to choose from, or after kMaxSearches.
constexpr std::size_t kBatch = 64;
constexpr std::size_t kChoicePerPuzzle = 2;
constexpr std::size_t kMaxSearches = 64 * kBatch;

std::uint64_t SearchSeed(std::uint64_t seed, int pieces, std::size_t search) {
  return Mix(Mix(seed) ^ Mix((static_cast<std::uint64_t>(pieces) << 32) | search));
}

// The guid belongs to the layout: the same seed and position always give the same guid.
std::string GuidFor(std::uint64_t seed, std::uint64_t positionKey) {
  const std::uint64_t base = Mix(Mix(seed) ^ Mix(positionKey));
  return GuidText(Mix(base + 1), Mix(base + 2));
}

bool Easier(const Candidate& a, const Candidate& b) {
  return std::tuple(a.outcome.failProbability, PositionKey(a.pieces)) <
         std::tuple(b.outcome.failProbability, PositionKey(b.pieces));
}

bool IsEligible(const Candidate& candidate, double floor) {
  return candidate.outcome.solutions == 1 && candidate.outcome.failProbability >= floor;
}

// The `count` layouts with the fewest solutions. Single-solution layouts at least as hard as
// `floor` come first; when there are more of them than needed they are taken evenly across
// their difficulty range, so the set climbs steadily from where the previous set stood.
std::vector<Candidate> Choose(std::vector<Candidate> pool, std::size_t count, double floor) {
  std::vector<Candidate> eligible;
  for (const Candidate& candidate : pool) {
    if (IsEligible(candidate, floor)) eligible.push_back(candidate);
  }
  if (eligible.size() > count && count > 1) {
    std::sort(eligible.begin(), eligible.end(), Easier);
    std::vector<Candidate> chosen;
    for (std::size_t i = 0; i < count; ++i) {
      chosen.push_back(eligible[i * (eligible.size() - 1) / (count - 1)]);
    }
    return chosen;
  }
  // Short of eligible layouts: the fewest solutions, the harder first among equals.
  std::sort(pool.begin(), pool.end(), [floor](const Candidate& a, const Candidate& b) {
    return std::tuple(!IsEligible(a, floor), a.outcome.solutions, -a.outcome.failProbability,
                      PositionKey(a.pieces)) <
           std::tuple(!IsEligible(b, floor), b.outcome.solutions, -b.outcome.failProbability,
                      PositionKey(b.pieces));
  });
  pool.resize(std::min(count, pool.size()));
  return pool;
}

Puzzle MakePuzzle(const Candidate& candidate, std::uint64_t seed) {
  Solver solver{Board(candidate.pieces)};
  const Line solution = solver.FirstSolution();
  Puzzle puzzle;
  puzzle.guid = GuidFor(seed, PositionKey(candidate.pieces));
  puzzle.pieces = candidate.pieces;
  puzzle.firstAttacker = solution.front().attacker;
  puzzle.firstTarget = solution.front().target;
  puzzle.lastPiece = solution.back().attacker;
  return puzzle;
}

}  // namespace

PuzzleSet Generator::Generate(Difficulty difficulty) {
  std::vector<Candidate> chosen;
  for (const Share& share : SharesOf(difficulty)) {
    std::vector<Candidate> pool;
    std::unordered_set<std::uint64_t> pooled;
    std::size_t eligible = 0;
    for (std::size_t first = 0; first < kMaxSearches && eligible < kChoicePerPuzzle * share.puzzles;
         first += kBatch) {
      std::vector<std::optional<Candidate>> found(kBatch);
      ParallelFor(kBatch, [&](std::size_t i) {
        found[i] = SearchLayout(SearchSeed(seed_, share.pieces, first + i), share.pieces,
                                SearchSteps(share.pieces));
      });
      // Merged in search order, so the pool does not depend on the threads' timing.
      for (std::optional<Candidate>& candidate : found) {
        if (!candidate) continue;
        const std::uint64_t key = PositionKey(candidate->pieces);
        const std::uint64_t mirrored = MirroredPositionKey(candidate->pieces);
        if (usedPositions_.contains(key) || pooled.contains(key) || pooled.contains(mirrored)) {
          continue;
        }
        pooled.insert(key);
        eligible += IsEligible(*candidate, floor_) ? 1 : 0;
        pool.push_back(std::move(*candidate));
      }
    }
    for (Candidate& candidate : Choose(std::move(pool), share.puzzles, floor_)) {
      usedPositions_.insert(PositionKey(candidate.pieces));
      usedPositions_.insert(MirroredPositionKey(candidate.pieces));
      chosen.push_back(std::move(candidate));
    }
  }
  std::sort(chosen.begin(), chosen.end(), Easier);
  if (!chosen.empty()) floor_ = chosen[chosen.size() / 2].outcome.failProbability;

  PuzzleSet set{difficulty, {}};
  for (const Candidate& candidate : chosen) set.puzzles.push_back(MakePuzzle(candidate, seed_));
  return set;
}

}  // namespace puzzlegen
