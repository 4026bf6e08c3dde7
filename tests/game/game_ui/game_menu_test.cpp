/*
 * Checks the in-game menu: the parent object that opens and closes its sub-windows, and the
 * buttons inside that ask for a restart or a return to the start scene. Activating the root opens
 * the menu window and, on an unsolved puzzle, raises two save requests in a fixed order. The
 * close-all channel, the back key and deactivating the root all shut it again. The tests read the
 * requests from `raised` and the windows from their own active flags.
 */
#include "engine/assets/variable.h"
#include "foundation/game_window_controller.h"
#include "foundation/game_window_manager.h"
#include "game_ui/game_menu_controller.h"
#include "game_ui/game_menu_parent_controller.h"
#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

// The root carries both the generic window component, which registers it as an open window, and
// the menu's parent controller. The close-all channel is not recorded, so `raised` lists only what
// the menu itself requests.
class GameMenuTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    Record(saveCurrentPuzzleInstance);
    Record(saveGameData);
    Record(reloadLevel);
    Record(loadStartScene);
    root = Inactive("GameMenu");
    // Both sub-windows start inactive; opening the root is expected to activate the menu window
    // alone.
    menuWindow = engine::GameObject::Create("MenuWindow", root, false);
    optionsWindow = engine::GameObject::Create("OptionsWindow", root, false);
    // The menu pauses play like any window and the back key closes it.
    auto* window = root->AddComponent<GameWindowController>();
    window->_closeWindowWhenPressedEsc = true;
    parent = root->AddComponent<GameMenuParentController>();
    parent->_menuWindowGO = menuWindow;
    parent->_optionsWindowGO = optionsWindow;
    parent->_isCurrentLevelAlreadySolved = &alreadySolved;
    parent->_saveGameDataEvent = &saveGameData;
    parent->_closeAllOpenWindowsEvent = &closeAll;
    parent->_saveCurrentPuzzleInstance = &saveCurrentPuzzleInstance;
    menu = menuWindow->AddComponent<GameMenuController>();
    menu->_reloadLevelEvent = &reloadLevel;
    menu->_loadStartSceneEvent = &loadStartScene;
  }

  // Everything is wired by now, so the first enable already finds its channels.
  void Open() { root->SetActive(true); }

  engine::BoolVariable alreadySolved{"isCurrentLevelAlreadySolved"};
  engine::GameEvent saveGameData{"saveGameDataEvent"};
  engine::GameEvent closeAll{"closeAllOpenWindowsEvent"};
  engine::GameEvent saveCurrentPuzzleInstance{"saveCurrentPuzzleInstance"};
  engine::GameEvent reloadLevel{"reloadLevelEvent"};
  engine::GameEvent loadStartScene{"loadStartSceneEvent"};
  engine::GameObject* root = nullptr;
  engine::GameObject* menuWindow = nullptr;
  engine::GameObject* optionsWindow = nullptr;
  GameMenuParentController* parent = nullptr;
  GameMenuController* menu = nullptr;
};

// The order matters: the puzzle instance is stored first so that the game data saved next includes
// it.
TEST_F(GameMenuTest, OpeningOnAnUnsolvedPuzzleStoresItsTimeBeforeSavingTheGameData) {
  alreadySolved.SetValue(false);
  Open();
  EXPECT_EQ(raised, (std::vector<std::string>{"saveCurrentPuzzleInstance", "saveGameDataEvent"}));
  EXPECT_TRUE(menuWindow->activeSelf());
  EXPECT_FALSE(optionsWindow->activeSelf());
  EXPECT_TRUE(GameWindowManager::HasOpenWindow());
}

TEST_F(GameMenuTest, OpeningOnASolvedPuzzleRequestsNoSave) {
  alreadySolved.SetValue(true);
  Open();
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(menuWindow->activeSelf());
}

TEST_F(GameMenuTest, EveryOpeningAsksAgain) {
  Open();
  root->SetActive(false);
  Open();
  // Two requests for each of the two openings; the solved flag is left at its default, which
  // counts as unsolved.
  EXPECT_EQ(raised.size(), 4u);
}

TEST_F(GameMenuTest, CloseAllShutsTheMenuItsSubWindowsAndItself) {
  Open();
  // The options window is opened by hand, so that closing is checked for a window the menu did not
  // open itself.
  optionsWindow->SetActive(true);
  closeAll.Raise();
  EXPECT_FALSE(menuWindow->activeSelf());
  EXPECT_FALSE(optionsWindow->activeSelf());
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(GameWindowManager::HasOpenWindow());
}

// activeSelf is the object's own flag and can be true under an inactive parent. That lets the test
// see whether a closed menu still reacts to the channel.
TEST_F(GameMenuTest, ClosedMenuNoLongerHearsCloseAll) {
  Open();
  root->SetActive(false);
  menuWindow->SetActive(true);  // stray state a closed menu must not touch
  closeAll.Raise();
  EXPECT_TRUE(menuWindow->activeSelf());
}

TEST_F(GameMenuTest, DeactivatingTheMenuClosesItsWindows) {
  Open();
  optionsWindow->SetActive(true);
  root->SetActive(false);
  EXPECT_FALSE(menuWindow->activeSelf());
  EXPECT_FALSE(optionsWindow->activeSelf());
}

TEST_F(GameMenuTest, BackKeyClosesTheMenu) {
  Open();
  // The menu lives through one frame before the key goes down, and the next frame handles the
  // press.
  rt.Frame();
  rt.Key(engine::Key::Escape, true);
  rt.Frame();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(menuWindow->activeSelf());
}

TEST_F(GameMenuTest, ButtonsAskTheLevelLoaderToRestartOrLeave) {
  Open();
  // Opening logged the two save requests; clearing them leaves only what the buttons raise.
  raised.clear();
  menu->ReloadGame();
  menu->LoadStartScene();
  EXPECT_EQ(raised, (std::vector<std::string>{"reloadLevelEvent", "loadStartSceneEvent"}));
}

// Both channels are optional. The methods are called directly, without opening the menu, and must
// return without raising.
TEST_F(GameMenuTest, ButtonsWithoutChannelsDoNothing) {
  menu->_reloadLevelEvent = nullptr;
  menu->_loadStartSceneEvent = nullptr;
  menu->ReloadGame();
  menu->LoadStartScene();
  EXPECT_TRUE(raised.empty());
}

}  // namespace
}  // namespace lastpiece
