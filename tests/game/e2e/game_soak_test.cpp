#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/resource_manager.h"
#include "board/undo_button_controller.h"
#include "e2e_fixture.h"
#include "engine/render2d/screen.h"
#include "foundation/game_window_manager.h"

namespace lastpiece::testing {
namespace {

// Random play through the real Game screen: drags between cells and off the board, undo taps
// quicker than the return slide, taps anywhere, Next when it shows. After every frame the board
// must hold: once nothing moves, each live piece rests on a cell of its own, drawn there, and the
// grid shows exactly the live pieces; coins only ever grow, never past what was earned.
class GameSoakTest : public E2eTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  static constexpr int kFrames = 3000;  // per seed: 50 s of play at 60 frames a second

  int Coins() const { return Shared(keys::coinAmount).Value(); }
  int Earned() const { return Shared(keys::totalCoinsEarned).Value(); }

  // Whether every live piece is at rest: none held, none sliding.
  static bool Settled() {
    for (ChessPiece* piece : Shared(keys::chessPieceRuntimeSet).items()) {
      if (piece->isMoving() || !(piece->transform().position() == piece->resetPosition())) {
        return false;
      }
    }
    return true;
  }

  void CheckBoard() {
    if (!Settled()) return;
    ++settledFrames_;
    const auto& live = Shared(keys::chessPieceRuntimeSet).items();
    BoardController* board = Shared(keys::boardRuntimeSet).GetItemIndex(0);
    // After the solve the grid is kept as it was; only the rest cells are checked then.
    const bool gridKept = Shared(keys::levelCompleted).Value() || board == nullptr;
    std::set<std::pair<int, int>> cells;
    for (ChessPiece* piece : live) {
      const engine::Vec2 cell = piece->GetCurrentBoardPosition();
      const int x = CellIndex(cell.x);
      const int y = CellIndex(cell.y);
      SCOPED_TRACE(piece->gameObject()->name() + " on (" + std::to_string(x) + ", " +
                   std::to_string(y) + ")");
      ASSERT_TRUE(IsOnBoard(x, y));
      ASSERT_EQ(piece->resetPosition(), CellCentre(x, y, tuning.tileSize));
      ASSERT_TRUE(cells.insert({x, y}).second) << "two live pieces on one cell";
      if (!gridKept) {
        ASSERT_EQ(board->ChessPieces[x][y].get(), piece);
      }
    }
    if (gridKept) return;
    int onGrid = 0;
    for (int x = 0; x < kBoardSize; ++x) {
      for (int y = 0; y < kBoardSize; ++y) onGrid += board->ChessPieces[x][y] != nullptr;
    }
    ASSERT_EQ(onGrid, static_cast<int>(live.size())) << "the grid holds a piece that is gone";
  }

  void CheckCoins() {
    const int coins = Coins();
    ASSERT_GE(coins, lastCoins_) << "coins were lost";
    ASSERT_LE(coins - coinsAtStart_, Earned() - earnedAtStart_) << "coins paid twice";
    lastCoins_ = coins;
  }

  void Step() {
    runtime->Frame();
    ++frames_;
    if (!OnScreen(SceneIndexes::GAME_SCREEN)) return;
    CheckBoard();
    CheckCoins();
  }

  void Wait(int frames) {
    for (int i = 0; i < frames && !HasFatalFailure(); ++i) Step();
  }

  engine::Vec2 RandomCell() {
    std::uniform_int_distribution<int> cell(0, kBoardSize - 1);
    return ScreenPointOf(cell(random_), cell(random_));
  }

  engine::Vec2 RandomPoint() {
    std::uniform_real_distribution<float> x(0, static_cast<float>(engine::Screen::width()));
    std::uniform_real_distribution<float> y(0, static_cast<float>(engine::Screen::height()));
    return {x(random_), y(random_)};
  }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // A capture some live piece may make now, as screen points; nothing when there is none.
  std::optional<std::pair<engine::Vec2, engine::Vec2>> RandomCapture() {
    std::vector<std::pair<engine::Vec2, engine::Vec2>> captures;
    for (ChessPiece* piece : Shared(keys::chessPieceRuntimeSet).items()) {
      const engine::Vec2 cell = piece->GetCurrentBoardPosition();
      // Moves are asked from the cell the piece was last picked up on; ask from its rest cell,
      // as the press of a drag would, and leave it as it was.
      const std::pair<int, int> picked{piece->currentX, piece->currentY};
      piece->currentX = CellIndex(cell.x);
      piece->currentY = CellIndex(cell.y);
      const BoolGrid moves = piece->PossibleMoves(false);
      std::tie(piece->currentX, piece->currentY) = picked;
      for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
          if (!moves[x][y]) continue;
          captures.push_back(
              {ScreenPointOf(CellIndex(cell.x), CellIndex(cell.y)), ScreenPointOf(x, y)});
        }
      }
    }
    if (captures.empty()) return std::nullopt;
    return captures[Between(0, static_cast<int>(captures.size()) - 1)];
  }

  // Pressed on a cell, moved over some frames to a cell or anywhere, let go there. Mostly a
  // capture the rules allow, so that puzzles get solved and coins paid.
  void RandomDrag() {
    engine::Vec2 from = RandomCell();
    engine::Vec2 to = Between(0, 4) == 0 ? RandomPoint() : RandomCell();
    if (const auto capture = RandomCapture(); capture && Between(0, 5) != 0) {
      std::tie(from, to) = *capture;
    }
    runtime->PointerDown(from);
    Step();
    const int steps = Between(0, 8);
    for (int i = 1; i <= steps && !HasFatalFailure(); ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      runtime->PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Step();
    }
    runtime->PointerUp(to);
    Step();
  }

  void TapAt(engine::Vec2 point) {
    runtime->PointerDown(point);
    Step();
    runtime->PointerUp(point);
    Step();
  }

  void TapUndo() {
    if (auto* undo = engine::FindObjectOfType<UndoButtonController>()) {
      const auto* rect = undo->gameObject()->GetComponent<engine::RectTransform>();
      const engine::Rect r = rect->WorldRect();
      TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
  }

  // One to three undo taps, often well inside the 0.2 s return slide of the last.
  void UndoBurst() {
    const int taps = Between(1, 3);
    for (int i = 0; i < taps && !HasFatalFailure(); ++i) {
      TapUndo();
      Wait(Between(0, 14));
    }
  }

  void RandomAction() {
    if (engine::GameObject* next = NextButton(); next && Between(0, 1) == 0) {
      Tap(*next);
      return;
    }
    const bool stuck = !Shared(keys::levelCompleted).Value() && !RandomCapture();
    const int roll = Between(0, 99);
    if (stuck || (roll >= 60 && roll < 72)) {
      UndoBurst();
    } else if (roll < 60) {
      RandomDrag();
      Wait(Between(0, 20));
    } else if (roll < 77) {
      TapAt(RandomPoint());
    } else {
      Wait(Between(1, 60));
    }
  }

  std::mt19937 random_;
  int frames_ = 0;
  int settledFrames_ = 0;
  int coinsAtStart_ = 0;
  int earnedAtStart_ = 0;
  int lastCoins_ = 0;
};

TEST_P(GameSoakTest, RandomPlayKeepsTheBoardAndTheCoinsWhole) {
  random_.seed(GetParam());
  const Difficult sets[] = {Difficult::Easy, Difficult::Intermediate, Difficult::Advanced,
                            Difficult::Expert};
  ASSERT_TRUE(Launch({sets[GetParam() % 4], static_cast<int>(GetParam() % 7)}));
  coinsAtStart_ = lastCoins_ = Coins();
  earnedAtStart_ = Earned();

  // Random taps may open the menu and leave the screen; the run ends there.
  while (frames_ < kFrames && OnScreen(SceneIndexes::GAME_SCREEN) && !HasFatalFailure()) {
    RandomAction();
  }
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(settledFrames_, 0);
  // Left alone, every count ends and every coin lands: all that was earned is in the balance.
  runtime->Seconds(5);
  ResourceManager* manager = engine::FindObjectOfType<ResourceManager>();
  EXPECT_EQ(manager ? manager->valueInFlight() : 0, 0);
  EXPECT_EQ(Coins() - coinsAtStart_, Earned() - earnedAtStart_);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, GameSoakTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace lastpiece::testing
