/*
 * Checks that each hint method sets its flag first and raises the reload second, since the
 * listener on the reload channel reads the flags during the raise. Without a channel, the flag is
 * still set.
 */
#include "game_ui/hint_window_controller.h"

#include "game_ui_fixture.h"

namespace lastpiece {
namespace {

class HintWindowTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    // What the level loader sees when the reload arrives.
    reloadLevel.AddListener([this] {
      seenAtReload.push_back({showFirstMove.Value(), showLastPiece.Value()});
    });
    engine::GameObject* go = Inactive("HintWindow");
    hints = go->AddComponent<HintWindowController>();
    hints->_showFirstMove = &showFirstMove;
    hints->_showLastPiece = &showLastPiece;
    hints->_reloadLevelEvent = &reloadLevel;
    go->SetActive(true);
  }

  struct Seen {
    bool firstMove, lastPiece;
    // Lets whole lists of snapshots be compared at once.
    bool operator==(const Seen&) const = default;
  };

  engine::BoolVariable showFirstMove{"showFirstMove"};
  engine::BoolVariable showLastPiece{"showLastPiece"};
  engine::GameEvent reloadLevel{"reloadLevelEvent"};
  HintWindowController* hints = nullptr;
  std::vector<Seen> seenAtReload;
};

TEST_F(HintWindowTest, EachHintIsRequestedBeforeTheReload) {
  hints->ShowFirstMove();
  EXPECT_EQ(seenAtReload, (std::vector<Seen>{{true, false}}));
  // The controller does not clear the other hint, so the test does; otherwise the second snapshot
  // would be {true, true}, as in the next test.
  showFirstMove.SetValue(false);
  hints->ShowLastPiece();
  EXPECT_EQ(seenAtReload, (std::vector<Seen>{{true, false}, {false, true}}));
}

TEST_F(HintWindowTest, BothHintsCanHoldTogether) {
  hints->ShowLastPiece();
  hints->ShowFirstMove();
  EXPECT_EQ(seenAtReload, (std::vector<Seen>{{false, true}, {true, true}}));
}

TEST_F(HintWindowTest, WithoutAReloadChannelTheRequestStillHolds) {
  hints->_reloadLevelEvent = nullptr;
  hints->ShowFirstMove();
  EXPECT_TRUE(showFirstMove.Value());
  EXPECT_TRUE(seenAtReload.empty());
}

}  // namespace
}  // namespace lastpiece
