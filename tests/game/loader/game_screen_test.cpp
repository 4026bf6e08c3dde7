/*
 * Tests the game screen as it is really built, on the shipped content and without a window. The
 * first part checks that content loads once per engine and publishes its tuning to the shared
 * variables. The fixture then registers and loads the screen, and the tests look up its objects by
 * type to check the board's place in the view, the chosen puzzle and the countdown.
 */
#include "screens/game_screen.h"

#include <gtest/gtest.h>

#include "board/board_controller.h"
#include "board/chess_piece_runtime_set.h"
#include "board/timer.h"
#include "engine/core/engine.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/screens.h"
#include "engine/headless/headless_runtime.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "foundation/shared_keys.h"
#include "foundation/utils.h"
#include "puzzle/level_loader.h"
#include "puzzle/puzzle.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_content.h"

namespace lastpiece {
namespace {

TEST(GameContentTest, LoadsOncePerEngineAndPublishesTheTuning) {
  engine::HeadlessRuntime runtime;
  const GameContent& content = LoadGameContent();
  // Comparing addresses proves that the second call returns the same content and does not build
  // another.
  EXPECT_EQ(&LoadGameContent(), &content);
  for (Difficult d :
       {Difficult::Easy, Difficult::Intermediate, Difficult::Advanced, Difficult::Expert}) {
    ASSERT_NE(content.sets[static_cast<std::size_t>(d)], nullptr);
    EXPECT_FALSE(content.Set(d).puzzles.empty());
    // The progress data must hold one record per puzzle of the set.
    EXPECT_EQ(content.runTimeGameData->GetPuzzleInstancesByDifficult(d)->size(),
              content.Set(d).puzzles.size());
  }
  EXPECT_EQ(content.currentLevels->puzzles, content.Set(Difficult::Easy).puzzles);
  EXPECT_NE(content.targetIndicator, nullptr);
  const Tuning& t = content.tuning;
  EXPECT_EQ(Shared(keys::easyStartTimerSecondsValue).Value(), t.timerSeconds.easy);
  EXPECT_EQ(Shared(keys::expertStartTimerSecondsValue).Value(), t.timerSeconds.expert);
  EXPECT_EQ(Shared(keys::intermediateLevelCompletedPoints).Value(),
            t.completionPoints.intermediate);
  EXPECT_EQ(Shared(keys::maxTimePointsAdvanced).Value(), t.maxTimePoints.advanced);
  EXPECT_EQ(Shared(keys::lowSecondsTimeStartBlink).Value(), t.lowSecondsTimeStartBlink);
  EXPECT_EQ(Shared(keys::minDropDistance).Value(), t.minDropDistance);
  EXPECT_TRUE(Shared(keys::showTimer).Value());

  // A reset clears the shared assets, and the content comes back with them.
  engine::Engine::Current().Reset();
  // Loaded anew after the reset; the earlier reference is not used from here on.
  const GameContent& again = LoadGameContent();
  EXPECT_NE(engine::AssetRegistry::Instance().Get<RunTimeGameData>("RunTimeGameData"), nullptr);
  EXPECT_EQ(again.runTimeGameData,
            engine::AssetRegistry::Instance().Get<RunTimeGameData>("RunTimeGameData"));
}

class GameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen must be registered before it can be loaded by its index, and the content, flags
    // and level index set before its objects start.
    RegisterScene(SceneIndexes::GAME_SCREEN, BuildGameScreen);
    LoadGameContent();
    // A returning player: no welcome window holds the clock.
    Shared(keys::isFirstTimePlaying).SetValue(false);
    // Counts from zero, so this picks the second puzzle of the set.
    Shared(keys::currentLevelIndex).SetValue(1);
    engine::ScreenManager::Get().LoadScreen(SceneIndex(SceneIndexes::GAME_SCREEN));
    runtime.Frame();
  }

  engine::HeadlessRuntime runtime;
};

TEST_F(GameScreenTest, TheBoardSitsWithItsTopLeftCellOnTheOriginInsideTheView) {
  const float tile = LoadGameContent().tuning.tileSize;
  auto* board = engine::FindObjectOfType<BoardController>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->transform().position(), (engine::Vec3{0, 0, 0}));
  const engine::Rect bounds = board->GetComponent<engine::SpriteRenderer>()->bounds();
  // The origin is the centre of the top left cell, so four columns have centres at 0, 1, 2 and 3
  // tiles and the middle lies at 1.5. Rows run downwards, hence the minus sign below.
  EXPECT_NEAR(bounds.x + bounds.width / 2, 1.5f * tile, 1e-3f);
  EXPECT_NEAR(bounds.y + bounds.height / 2, -1.5f * tile, 1e-3f);
  // Wider than its four cells, so the board sprite includes a border.
  EXPECT_GT(bounds.width, 4 * tile);

  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Viewport coordinates run from 0 to 1 across the screen, so the limits below are shares of its
  // size.
  const engine::Vec3 low = camera->WorldToViewportPoint({bounds.x, bounds.y, 0});
  const engine::Vec3 high =
      camera->WorldToViewportPoint({bounds.x + bounds.width, bounds.y + bounds.height, 0});
  EXPECT_GT(low.x, 0.02f);
  EXPECT_LT(high.x, 0.98f);
  EXPECT_GT(high.x - low.x, 0.8f);  // the board takes most of a portrait screen's width
  EXPECT_NEAR((low.y + high.y) / 2, 0.5f, 1e-3f);
}

TEST_F(GameScreenTest, TheLoaderPutsTheChosenPuzzleOnTheBoard) {
  LevelLoader* loader = engine::FindObjectOfType<LevelLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_FALSE(loader->_isStartScreen);
  ASSERT_NE(loader->currentPuzzle(), nullptr);
  EXPECT_EQ(loader->currentPuzzle()->_puzzleSO, LoadGameContent().Set(Difficult::Easy).puzzles[1]);
  EXPECT_GT(Shared(keys::chessPieceRuntimeSet).Count(), 1);
}

TEST_F(GameScreenTest, TheCountdownShowsAtTheTopAndRunsOnceTheWipeIsOpen) {
  const float allowance = LoadGameContent().tuning.timerSeconds.easy;
  auto* timer = engine::FindObjectOfType<Timer>();
  ASSERT_NE(timer, nullptr);
  auto* label = timer->GetComponent<engine::UIText>();
  runtime.Frame();
  // The full allowance shows while the clock still waits.
  EXPECT_EQ(label->text, FormatMinutesSeconds(allowance));
  const engine::Rect rect = timer->GetComponent<engine::RectTransform>()->WorldRect();
  // World y grows upwards here, so this means the top fifth of the screen.
  EXPECT_GT(rect.y, 0.8f * engine::Engine::Current().screenHeight());
  auto& running = Shared(keys::isTimerRunning);
  EXPECT_FALSE(running.Value());
  // Just past the 1.5 s opening, after which the clock must be running.
  runtime.Seconds(1.6f);
  EXPECT_TRUE(running.Value());
  runtime.Seconds(2);
  const float elapsed = Shared(keys::currentElapsedTime).Value();
  // 1.6 s and 2 s make 3.6 s; less the 1.5 s opening, that leaves 2.1 s.
  EXPECT_NEAR(elapsed, 2.1f, 0.05f);  // counted from the end of the opening, 1.5 s in
  EXPECT_EQ(label->text, FormatMinutesSeconds(allowance - elapsed));
}

}  // namespace
}  // namespace lastpiece
