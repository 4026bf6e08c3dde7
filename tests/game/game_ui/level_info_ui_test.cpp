/*
 * Checks the puzzle page's header, which shows the current set's icon and its localized name
 * without a number or a change of case. Tests change the shared set or the language and then read
 * the widgets directly, with no frame in between, so updates have to happen inside the event or
 * locale call.
 */
#include "game_ui/level_info_ui.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level_header_fixture.h"

namespace lastpiece {
namespace {

class LevelInfoUITest : public testing::LevelHeaderTest {
 protected:
  void SetUp() override {
    LevelHeaderTest::SetUp();
    header = Inactive("PuzzlePageHeader");
    icon = engine::GameObject::Create("Icon", header)->AddComponent<engine::UIImage>();
    label = engine::GameObject::Create("Text", header)->AddComponent<engine::UIText>();
    info = header->AddComponent<LevelInfoUI>();
    info->_levelIcon = icon;
    info->_levelText = label;
    info->_currentLevel = &current;
    info->_updatePuzzleListEvent = &updatePuzzleList;
  }

  engine::GameEvent updatePuzzleList{"updatePuzzleListEvent"};
  engine::GameObject* header = nullptr;
  engine::UIImage* icon = nullptr;
  engine::UIText* label = nullptr;
  LevelInfoUI* info = nullptr;
};

TEST_F(LevelInfoUITest, ShowsTheSetNameAsItStands) {
  header->SetActive(true);
  EXPECT_EQ(label->text, "Easy");
  engine::LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(label->text, "Fácil");
}

TEST_F(LevelInfoUITest, APuzzleListUpdateShowsTheChosenSet) {
  header->SetActive(true);
  // Changing the shared set raises nothing by itself; the puzzle list event below makes the header
  // read it again.
  current.CopyFrom(intermediate);
  updatePuzzleList.Raise();
  EXPECT_EQ(label->text, "Intermediate");
  EXPECT_EQ(icon->sprite, intermediate.icon);
}

TEST_F(LevelInfoUITest, HiddenHeaderHearsNothing) {
  header->SetActive(true);
  // Shown once first, so the label already holds "Easy" and any later reaction would be visible.
  header->SetActive(false);
  current.CopyFrom(intermediate);
  updatePuzzleList.Raise();
  engine::LocalizationSettings::SetSelectedLocale("es");
  EXPECT_EQ(label->text, "Easy");
  // Enabling wrote the name but no sprite, and the update that would have set one was not heard.
  EXPECT_EQ(icon->sprite, nullptr);
}

}  // namespace
}  // namespace lastpiece
