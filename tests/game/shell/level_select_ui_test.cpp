/*
 * Tests the level page, which shows for each of four difficulties how many puzzles are solved out
 * of the set's size, as a bar and as a text. The fixture gives the page one bar, one label and two
 * integer variables per difficulty before activating it. The page draws itself when it starts and
 * again when the update event is raised. A changed variable alone redraws nothing.
 */
#include "shell/level_select_ui.h"

#include "engine/assets/variable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/progress_bar.h"
#include "game/game_ui/game_ui_fixture.h"

namespace lastpiece {
namespace {

using engine::GameObject;

class LevelSelectUITest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    // Stays inactive until its references are all set, so the page does not start with empty ones.
    GameObject* page = Inactive("LevelPage");
    for (int i = 0; i < 4; ++i) {
      GameObject* bar = GameObject::Create("Bar", page);
      bars[i] = bar->AddComponent<ProgressBar>();
      bars[i]->fill = GameObject::Create("Fill", bar)->AddComponent<engine::UIImage>();
      labels[i] = GameObject::Create("Label", page)->AddComponent<engine::UIText>();
    }
    // The page's fields are named by difficulty and the arrays run from easy to expert, so one
    // index stands for the same difficulty in all four arrays.
    ui = page->AddComponent<LevelSelectUI>();
    ui->_easyLevelProgressBar = bars[0];
    ui->_intermediateLevelProgressBar = bars[1];
    ui->_advancedLevelProgressBar = bars[2];
    ui->_expertLevelProgressBar = bars[3];
    ui->_easyLevelProgressText = labels[0];
    ui->_intermediateLevelProgressText = labels[1];
    ui->_advancedLevelProgressText = labels[2];
    ui->_expertLevelProgressText = labels[3];
    ui->_maxLevelEasy = &max[0];
    ui->_maxLevelIntermediate = &max[1];
    ui->_maxLevelAdvanced = &max[2];
    ui->_maxLevelExpert = &max[3];
    ui->_totalPuzzlesSolvedEasy = &solved[0];
    ui->_totalPuzzlesSolvedIntermediate = &solved[1];
    ui->_totalPuzzlesSolvedAdvanced = &solved[2];
    ui->_totalPuzzlesSolvedExpert = &solved[3];
    ui->_updateLevelsProgressBars = &update;
    for (int i = 0; i < 4; ++i) {
      // The sizes run from 40 to 43 and the counts are 0, 3, 6 and 9, all different, so a bar that
      // reads another difficulty's variable fails the test.
      max[i].SetValue(40 + i);
      solved[i].SetValue(i * 3);
    }
    page->SetActive(true);
  }

  ProgressBar* bars[4] = {};
  engine::UIText* labels[4] = {};
  engine::IntVariable max[4];
  engine::IntVariable solved[4];
  engine::GameEvent update{"updateLevelsProgressBars"};
  LevelSelectUI* ui = nullptr;
};

TEST_F(LevelSelectUITest, EachBarShowsItsSetsSolvedCountOutOfItsSize) {
  rt.Frame();  // start draws them
  const char* expected[] = {"0/40", "3/41", "6/42", "9/43"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(labels[i]->text, expected[i]);
    EXPECT_FLOAT_EQ(bars[i]->Minimum(), 0);
    EXPECT_FLOAT_EQ(bars[i]->Maximum(), static_cast<float>(40 + i));
    EXPECT_FLOAT_EQ(bars[i]->Current(), static_cast<float>(i * 3));
  }
}

TEST_F(LevelSelectUITest, TheStatisticsLoadRedrawsTheBars) {
  rt.Frame();
  solved[0].SetValue(3);
  // The variable already holds 3, but the label keeps the old text until the event asks for a
  // redraw.
  EXPECT_EQ(labels[0]->text, "0/40");
  update.Raise();
  EXPECT_EQ(labels[0]->text, "3/40");
  EXPECT_FLOAT_EQ(bars[0]->GetPercent(), 3.0f / 40);
}

TEST_F(LevelSelectUITest, ADestroyedPageHearsNothing) {
  rt.Frame();
  // The event belongs to the fixture and outlives the page, so the page has to take its listener
  // off when it goes. The frame after this lets the destruction finish before the event is raised.
  engine::Destroy(ui->gameObject());
  rt.Frame();
  update.Raise();  // must not reach the destroyed labels
  // There is nothing left to compare: getting here without a crash is the result.
  SUCCEED();
}

}  // namespace
}  // namespace lastpiece
