#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_controller.h"
#include "e2e_fixture.h"
#include "engine/core/find.h"
#include "engine/render2d/sprite_renderer.h"
#include "progress/chess_board_button_ui.h"
#include "puzzle/chess_board_theme_so.h"

namespace lastpiece::testing {
namespace {

class BoardThemeTest : public E2eTest {
 protected:
  // The theme page's entries in their order, once the page has slid in.
  std::vector<ChessBoardButtonUI*> OpenThemePage() {
    std::vector<ChessBoardButtonUI*> entries;
    if (!TapWhenShown("BoardsTab")) return entries;
    runtime->Seconds(1);
    engine::GameObject* list = ShownObject("ThemeList");
    if (list == nullptr) return entries;
    for (engine::GameObject* child : list->children()) {
      if (auto* entry = child->GetComponent<ChessBoardButtonUI>()) entries.push_back(entry);
    }
    return entries;
  }
  static int Selected(const std::vector<ChessBoardButtonUI*>& entries) {
    int selected = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i]->_sectedIcon->activeSelf()) {
        if (selected != -1) return -2;  // more than one
        selected = static_cast<int>(i);
      }
    }
    return selected;
  }
};

// The page lists every theme with the default one marked; a tap moves the mark and the board
// of the next puzzle, and both are still there after the game starts again.
TEST_F(BoardThemeTest, AThemeTappedOnItsPageDrawsTheBoardAndSurvivesARestart) {
  ASSERT_TRUE(LaunchToStart());
  const GameContent& content = LoadGameContent();
  std::vector<ChessBoardButtonUI*> entries = OpenThemePage();
  ASSERT_EQ(entries.size(), content.themes.library->chessBoardThemeSOs.size());
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[static_cast<std::size_t>(Selected(entries))]->chessBoardThemeGuid(),
            content.themes.defaultTheme->guid);

  Tap(*entries[2]->gameObject());
  const std::string chosen = content.themes.library->chessBoardThemeSOs[2]->guid;
  EXPECT_EQ(Selected(entries), 2);
  EXPECT_EQ(content.runTimeGameData->currentChessBoardTheme->guid, chosen);

  ASSERT_TRUE(LaunchToStart());  // the same save, started again
  entries = OpenThemePage();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(Selected(entries), 2);

  ASSERT_TRUE(Launch({Difficult::Easy, 0}));
  const GameContent& again = LoadGameContent();
  EXPECT_EQ(again.runTimeGameData->currentChessBoardTheme->guid, chosen);
  auto* board = engine::FindObjectOfType<BoardController>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetComponent<engine::SpriteRenderer>()->sprite,
            again.themes.library->chessBoardThemeSOs[2]->boardImage);
}

}  // namespace
}  // namespace lastpiece::testing
