/*
 * Checks how the undo and hint buttons are locked and freed by two channels. A solve locks both; a
 * new puzzle frees the hint but leaves undo locked, whatever state the buttons were in before. The
 * controller reacts inside the raise, so these tests need no frames, and it must react only while
 * its object is active.
 */
#include "game_ui/game_buttons_controller.h"

#include "engine/ui/button.h"
#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

// The buttons are activated first, then the controller once its buttons and channels are set,
// since it starts listening when enabled.
class GameButtonsControllerTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    undo = Inactive("Undo")->AddComponent<engine::Button>();
    hint = Inactive("Hint")->AddComponent<engine::Button>();
    undo->gameObject()->SetActive(true);
    hint->gameObject()->SetActive(true);
    engine::GameObject* go = Inactive("GameButtons");
    controller = go->AddComponent<GameButtonsController>();
    controller->_undoButton = undo;
    controller->_hintButton = hint;
    controller->_levelCompletedEvent = &levelCompleted;
    controller->_newLevelEvent = &newLevel;
    go->SetActive(true);
  }

  engine::GameEvent levelCompleted{"levelCompletedEvent"};
  engine::GameEvent newLevel{"newLevelEvent"};
  engine::Button* undo = nullptr;
  engine::Button* hint = nullptr;
  GameButtonsController* controller = nullptr;
};

struct ButtonCase {
  const char* name;
  bool undoBefore, hintBefore;
  bool solve;  // else a new puzzle loads
  bool undoAfter, hintAfter;
};

// Each case forces both buttons to a known state before the raise, so no case depends on the one
// before. The last row shows that a new puzzle turns undo off rather than leaving it as it was:
// true before, false after.
TEST_F(GameButtonsControllerTest, SolveLocksBothAndANewPuzzleFreesOnlyTheHint) {
  const ButtonCase cases[] = {
      {"solve with a move to undo", true, true, true, false, false},
      {"solve when already locked", false, false, true, false, false},
      {"new puzzle after a solve", false, false, false, false, true},
      {"new puzzle with undo on", true, false, false, false, true},
  };
  for (const ButtonCase& c : cases) {
    undo->interactable = c.undoBefore;
    hint->interactable = c.hintBefore;
    (c.solve ? levelCompleted : newLevel).Raise();
    EXPECT_EQ(undo->interactable, c.undoAfter) << c.name;
    EXPECT_EQ(hint->interactable, c.hintAfter) << c.name;
  }
}

// The first solve comes while the object is inactive and must change nothing. The extra off and on
// cycle then checks that the controller listens again after being enabled repeatedly.
TEST_F(GameButtonsControllerTest, ListensOnlyWhileEnabled) {
  controller->gameObject()->SetActive(false);
  levelCompleted.Raise();
  EXPECT_TRUE(undo->interactable);
  EXPECT_TRUE(hint->interactable);
  controller->gameObject()->SetActive(true);
  controller->gameObject()->SetActive(false);
  controller->gameObject()->SetActive(true);
  levelCompleted.Raise();
  EXPECT_FALSE(hint->interactable);
  newLevel.Raise();
  EXPECT_TRUE(hint->interactable);
}

}  // namespace
}  // namespace lastpiece
