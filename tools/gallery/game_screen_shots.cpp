/*
 * Lists states of the running puzzle to be photographed, each with the play that leads to it. A
 * shot names the puzzle to launch and carries a function that drives the Stage: it waits for the
 * puzzle's clock, taps or drags, then lets a set stretch of game time pass so that an animation
 * stands at the wanted point. Puzzle files are read while the list is built, and the moves taken
 * from them are copied into the functions, which run after GameScreenShots has returned.
 */
#include "game_screen_shots.h"

#include <cstdlib>
#include <string>

#include "engine/assets/variable.h"
#include "foundation/shared_assets.h"
#include "foundation/shared_keys.h"
#include "progress/game_stats_manager.h"
#include "puzzle/puzzle_content.h"
#include "puzzle_solution.h"
#include "stage.h"

namespace gallery {
namespace {

using lastpiece::Difficult;
using lastpiece::LaunchChoice;

// Game time, not wall time: the Stage turns 0.4 s into 24 steps of 1/60 s.
constexpr float kWindowOpenSeconds = 0.4f;
// Time left when the low-time look is captured; it starts at ten seconds.
constexpr float kLowTimeLeft = 7.5f;

lastpiece::PuzzleSetDefinition SetOf(Difficult set) {
  return lastpiece::ReadPuzzleSet(lastpiece::PuzzleSetFile(LP_CONTENT_DIR, set));
}

// The puzzle's clock runs on the Game screen: the opening wipe is over.
bool Playing() {
  return Stage::Showing(lastpiece::SceneIndexes::GAME_SCREEN) &&
         lastpiece::Shared(lastpiece::keys::isTimerRunning).Value();
}

// Gives up after ten game seconds, so a puzzle that never starts fails its shot instead of hanging
// the run.
bool WhenPlaying(Stage& stage) {
  return stage.Until(Playing, 10);
}

// The first Easy puzzle whose first move is longest, so the arrow spans more than one cell.
LaunchChoice LongFirstMove(Move& move) {
  const lastpiece::PuzzleSetDefinition easy = SetOf(Difficult::Easy);
  // Starting below zero lets even a move of length 0 win, so the first puzzle is always taken when
  // the set has one. With an empty set, `move` stays as the caller left it.
  int best = -1;
  LaunchChoice choice{Difficult::Easy, 0};
  for (std::size_t i = 0; i < easy.puzzles.size(); ++i) {
    const Move m = FirstMoveOf(easy.puzzles[i]);
    // The larger of the two axis distances counts cells alike for straight and diagonal moves:
    // (0,0) to (2,2) gives 2, as does (0,0) to (2,0).
    const int length = std::max(std::abs(m.toX - m.fromX), std::abs(m.toY - m.fromY));
    // The strict comparison keeps the earliest puzzle on a tie. Index and move change together,
    // because the shots launch one and play the other.
    if (length > best) best = length, choice.puzzleIndex = static_cast<int>(i), move = m;
  }
  return choice;
}

// Presses the first move's piece and carries it a share of the way to its target.
bool HoldFirstPiece(Stage& stage, const Move& move, float share, float holdSeconds) {
  const engine::Vec2 from = stage.CellPoint(move.fromX, move.fromY);
  const engine::Vec2 to = stage.CellPoint(move.toX, move.toY);
  // There is no PointerUp on purpose: the piece must still be in hand when the window is captured.
  // With a share of 0.35, a three-cell move stops about one cell from its start.
  stage.PointerDown(from);
  stage.PointerMove(from, engine::Lerp(from, to, share));
  stage.Seconds(holdSeconds);
  return true;
}

// Opens the hint window and takes one of its hints; true once the puzzle runs again with it.
bool TakeHint(Stage& stage, const std::string& button) {
  if (!WhenPlaying(stage) || !stage.Tap("HintButton")) return false;
  stage.Seconds(kWindowOpenSeconds);
  if (!stage.Tap(button)) return false;
  // Half a second passes before the clock is asked about again; a clock that is not running by
  // then gets up to ten more seconds.
  stage.Seconds(0.5f);
  return WhenPlaying(stage);
}

// The solution must belong to the puzzle the shot launches, and its captures are dragged in order,
// since each starts from the board the previous one left. An empty solution fails at once rather
// than after the ten-second wait for `shown`.
bool SolveAndWaitFor(Stage& stage, const std::vector<Move>& solution, const char* shown) {
  if (!WhenPlaying(stage) || solution.empty()) return false;
  for (const Move& m : solution) stage.Drag(m.fromX, m.fromY, m.toX, m.toY);
  return stage.Until([shown] { return Stage::Find(shown) != nullptr; }, 10);
}

}  // namespace

ShotList GameScreenShots() {
  ShotList shots;
  const struct {
    const char* name;
    Difficult set;
  } sets[] = {{"board-easy", Difficult::Easy},
              {"board-intermediate", Difficult::Intermediate},
              {"board-advanced", Difficult::Advanced},
              {"board-expert", Difficult::Expert}};
  for (const auto& s : sets) {
    shots.push_back({s.name, {s.set, 0}, false, [](Stage& stage) {
                       if (!WhenPlaying(stage)) return false;
                       stage.Seconds(0.2f);
                       return true;
                     }});
  }

  Move first{};
  // Fills `first` before the lambdas below copy it, so this call has to come ahead of them. Shots
  // that use `first` must launch `arrowPuzzle`, or they would press the wrong cell.
  const LaunchChoice arrowPuzzle = LongFirstMove(first);
  shots.push_back({"held-piece", arrowPuzzle, false, [first](Stage& stage) {
                     return WhenPlaying(stage) && HoldFirstPiece(stage, first, 0.35f, 0.3f);
                   }});
  // Carried just a tenth of the way but held for 2.2 s, or 132 frames, against 0.3 s for the held
  // piece above.
  shots.push_back({"movement-pattern", arrowPuzzle, false, [first](Stage& stage) {
                     return WhenPlaying(stage) && HoldFirstPiece(stage, first, 0.1f, 2.2f);
                   }});
  shots.push_back({"hint-window", arrowPuzzle, false, [](Stage& stage) {
                     if (!WhenPlaying(stage) || !stage.Tap("HintButton")) return false;
                     stage.Seconds(kWindowOpenSeconds);
                     return true;
                   }});
  shots.push_back({"first-move-arrow", arrowPuzzle, false, [](Stage& stage) {
                     if (!TakeHint(stage, "FirstMove")) return false;
                     stage.Seconds(0.2f);
                     return true;
                   }});
  // The hint is taken before the press, because tapping a button moves and lifts the same pointer
  // and would let go of the piece.
  shots.push_back({"first-move-arrow-held", arrowPuzzle, false, [first](Stage& stage) {
                     return TakeHint(stage, "FirstMove") &&
                            HoldFirstPiece(stage, first, 0.3f, 0.3f);
                   }});
  shots.push_back({"last-piece", arrowPuzzle, false, [](Stage& stage) {
                     if (!TakeHint(stage, "LastPiece")) return false;
                     stage.Seconds(0.2f);
                     return true;
                   }});
  shots.push_back({"menu", arrowPuzzle, false, [](Stage& stage) {
                     if (!WhenPlaying(stage) || !stage.Tap("MenuButton")) return false;
                     stage.Seconds(kWindowOpenSeconds);
                     return true;
                   }});
  shots.push_back({"welcome", {Difficult::Easy, 0}, true, [](Stage& stage) {
                     if (!WhenPlaying(stage)) return false;
                     return stage.Until([] { return Stage::Find("HowToPlay") != nullptr; }, 5);
                   }});
  shots.push_back({"tutorial", {Difficult::Easy, 0}, true, [](Stage& stage) {
                     if (!WhenPlaying(stage)) return false;
                     // The result can be ignored: if the button never appears, the Tap below finds
                     // nothing and fails the shot.
                     stage.Until([] { return Stage::Find("HowToPlay") != nullptr; }, 5);
                     stage.Seconds(kWindowOpenSeconds);
                     if (!stage.Tap("HowToPlay")) return false;
                     stage.Seconds(1.9f);  // the demo's rook is on its way to the pawn
                     return true;
                   }});
  // Shared by the three shots that solve a puzzle, all launched on Easy puzzle 0 to match front().
  // The set must hold at least one puzzle.
  const std::vector<Move> solution = SolutionOf(SetOf(Difficult::Easy).puzzles.front());
  shots.push_back({"completed-counting", {Difficult::Easy, 0}, false, [solution](Stage& stage) {
                     if (!SolveAndWaitFor(stage, solution, "LevelCompletedScreen")) return false;
                     stage.Seconds(1.4f);
                     return true;
                   }});
  // Waits for the button itself instead of a guessed length for the count.
  shots.push_back({"completed-end", {Difficult::Easy, 0}, false, [solution](Stage& stage) {
                     if (!SolveAndWaitFor(stage, solution, "NextButton")) return false;
                     stage.Seconds(0.4f);
                     return true;
                   }});
  Shot payout{"coin-counter-payout", {Difficult::Easy, 0}, false, [solution](Stage& stage) {
                if (!SolveAndWaitFor(stage, solution, "LevelCompletedScreen")) return false;
                stage.Seconds(1.2f);
                return true;
              }};
  // A balance with a group separator, counting up as the coins land.
  payout.stored = [](engine::SaveStore::Batch& batch) {
    batch.Save(lastpiece::GameStatsManager::kCoinAmountKey, 12340);
  };
  shots.push_back(std::move(payout));
  shots.push_back({"low-time", {Difficult::Easy, 0}, false, [](Stage& stage) {
                     if (!WhenPlaying(stage)) return false;
                     auto& left = lastpiece::Shared(lastpiece::keys::currentTimeRemaining);
                     // The limit is 600 game seconds, since the clock has to run down by play
                     // time. Capturing `left` by reference is fine here, as Until finishes before
                     // the lambda returns.
                     return stage.Until([&left] { return left.Value() <= kLowTimeLeft; }, 600);
                   }});
  return shots;
}

}  // namespace gallery
