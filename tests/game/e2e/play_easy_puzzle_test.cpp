#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "board/add_to_runtime_set.h"
#include "board/board_cell.h"
#include "board/board_controller.h"
#include "board/board_runtime_set.h"
#include "board/chess_piece.h"
#include "board/chess_piece_runtime_set.h"
#include "engine/assets/variable.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/core/template.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/camera.h"
#include "foundation/shared_assets.h"
#include "game/content/capture_search.h"
#include "puzzle/level_loader.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_content.h"
#include "puzzle/run_time_game_data.h"
#include "puzzle/scene_indexes.h"
#include "puzzle/tuning.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/manager_screen.h"
#include "screens/start_screen.h"

namespace lastpiece {
namespace {

const std::filesystem::path kContent = LP_CONTENT_DIR;

struct Move {
  int fromX, fromY, toX, toY;
};

// Every capture of one solution, found with the game's own pieces and board on a world of its
// own, so nothing of it reaches the game played afterwards.
std::vector<Move> SolveWithTheGameRules(const PuzzleDefinition& definition, float tileSize) {
  engine::HeadlessRuntime runtime;
  engine::FloatVariable tile{"TileSize", tileSize};
  BoardRuntimeSet boards;
  ChessPieceRuntimeSet pieces;
  engine::GameObject* boardObject = engine::GameObject::Create("Board", nullptr, false);
  auto* board = boardObject->AddComponent<BoardController>();
  board->_chessPieceRuntimeSet = &pieces;
  boardObject->AddComponent<AddBoardToRuntimeSet>()->_boardRuntimeSet = &boards;
  boardObject->SetActive(true);
  LayoutOptions options;
  options.tileSize = tileSize;
  options.links = {&tile, &boards, &pieces};
  const auto layout = MakePuzzleTemplate(definition, 1, nullptr, options);
  engine::Instantiate(*layout);
  board->UpdateBoardStatus();

  CaptureSearch search(*board, pieces, tileSize);
  std::vector<Move> moves;
  const std::function<bool()> solve = [&]() -> bool {
    if (pieces.Count() == 1) return true;
    for (const CaptureSearch::Capture& c : search.Captures()) {
      const engine::Vec2 from = c.mover->GetCurrentBoardPosition();
      if (search.Make(c) == nullptr) continue;
      moves.push_back({CellIndex(from.x), CellIndex(from.y), c.x, c.y});
      if (solve()) return true;
      moves.pop_back();
      search.TakeBack();
    }
    return false;
  };
  if (!solve()) moves.clear();
  engine::Engine::Current().Reset();
  return moves;
}

class PlayEasyPuzzleTest : public ::testing::Test {
 protected:
  // The screens as the app registers them, starting with the Easy set's first puzzle.
  static void RegisterScreens() {
    auto& screens = engine::ScreenManager::Get();
    screens.Register(static_cast<int>(SceneIndexes::MANAGER), "Manager", [] {
      BuildManagerScreen({Difficult::Easy, 0});
    });
    screens.Register(static_cast<int>(SceneIndexes::START_SCREEN), "Start", BuildStartScreen);
    screens.Register(static_cast<int>(SceneIndexes::GAME_SCREEN), "Game", BuildGameScreen);
  }

  // Frames until the condition holds; false after `seconds` without it.
  bool RunUntil(engine::HeadlessRuntime& runtime, const std::function<bool()>& done,
                float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / runtime.frameSeconds()); ++i) {
      if (done()) return true;
      runtime.Frame();
    }
    return done();
  }

  static engine::Vec2 ScreenPointOf(int x, int y, float tileSize) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(CellCentre(x, y, tileSize));
    return {p.x, p.y};
  }

  // Presses the piece on `from`, drags it over a few frames onto `to` and lets go there.
  static void Drag(engine::HeadlessRuntime& runtime, const Move& move, float tileSize) {
    const engine::Vec2 from = ScreenPointOf(move.fromX, move.fromY, tileSize);
    const engine::Vec2 to = ScreenPointOf(move.toX, move.toY, tileSize);
    runtime.PointerDown(from);
    runtime.Frame();
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      runtime.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      runtime.Frame();
    }
    runtime.PointerUp(to);
    runtime.Frame();
    runtime.Seconds(0.3f);  // the slide onto the cell and the raised order's restore
  }
};

TEST_F(PlayEasyPuzzleTest, DraggingTheSolutionSolvesTheFirstEasyPuzzle) {
  const Tuning tuning = LoadTuning(kContent / "tuning.json");
  const PuzzleSetDefinition easy = ReadPuzzleSet(PuzzleSetFile(kContent, Difficult::Easy));
  ASSERT_FALSE(easy.puzzles.empty());
  const std::vector<Move> solution = SolveWithTheGameRules(easy.puzzles[0], tuning.tileSize);
  ASSERT_EQ(solution.size(), easy.puzzles[0].pieces.size() - 1);

  engine::HeadlessRuntime runtime;
  RegisterScreens();
  // A returning player: no welcome window opens over the board.
  Shared<engine::BoolVariable>("isFirstTimePlaying").SetValue(false);
  auto& running = Shared<engine::BoolVariable>("isTimerRunning");
  auto& solves = Shared<engine::GameEvent>("levelCompletedEvent");
  int completions = 0;
  solves.AddListener([&completions] { ++completions; });
  ASSERT_TRUE(RunUntil(
      runtime,
      [&] { return engine::ScreenManager::Get().activeScreenName() == "Game" && running.Value(); },
      10));

  LevelLoader* loader = engine::FindObjectOfType<LevelLoader>();
  ASSERT_NE(loader, nullptr);
  const auto record = loader->currentPuzzleInstance();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->puzzleGuid, easy.puzzles[0].guid);
  const auto& pieces = Shared<ChessPieceRuntimeSet>("chessPieceRuntimeSet");
  ASSERT_EQ(pieces.Count(), static_cast<int>(easy.puzzles[0].pieces.size()));

  for (std::size_t i = 0; i < solution.size(); ++i) {
    Drag(runtime, solution[i], tuning.tileSize);
    EXPECT_EQ(pieces.Count(), static_cast<int>(solution.size() - i)) << "after capture " << i;
  }

  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Shared<engine::BoolVariable>("levelCompleted").Value());
  EXPECT_TRUE(record->solved);
  EXPECT_GT(record->elapsedTime, 0);
  EXPECT_EQ(Shared<engine::IntVariable>("lastSolvedLevelEasy").Value(), 0);
  EXPECT_EQ(Shared<engine::FloatVariable>("totalPlaytime").Value(), record->elapsedTime);
}

}  // namespace
}  // namespace lastpiece
