/*
 * Drives the in-game level header through real events and frames, then reads back its label, icon
 * and group alpha. The fixture puts its own events and variables straight into the component's
 * fields, so a test changes the shared set or index, raises a channel and sees what the header
 * makes of it. Text changes are expected at once, while alpha moves over several frames. The
 * header has to be shown first, because an inactive one does not react.
 */
#include "game_ui/in_game_level_info_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "level_header_fixture.h"

namespace lastpiece {
namespace {

class InGameLevelInfoUITest : public testing::LevelHeaderTest {
 protected:
  void SetUp() override {
    LevelHeaderTest::SetUp();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Created inactive, so the fields wired below are in place before Show() first enables the
    // component.
    header = engine::GameObject::Create("LevelInfo", canvas, false);
    header->AddComponent<engine::RectTransform>();
    group = header->AddComponent<engine::CanvasGroup>();
    icon = engine::GameObject::Create("Icon", header)->AddComponent<engine::UIImage>();
    label = engine::GameObject::Create("Text", header)->AddComponent<engine::UIText>();
    info = header->AddComponent<InGameLevelInfoUI>();
    info->_levelIcon = icon;
    info->_levelText = label;
    info->_currentLevel = &current;
    info->_currentLevelIndex = &currentLevelIndex;
    info->_updateUIEvent = &updateUI;
    info->_levelCompletedEvent = &levelCompleted;
    info->_newLevelEvent = &newLevel;
    info->_showLevelInfoEvent = &showLevelInfo;
    info->_hideLevelInfoEvent = &hideLevelInfo;
  }

  // Enables the header and runs one frame. Tests set any starting index before this call and raise
  // events after it.
  void Show() {
    header->SetActive(true);
    rt.Frame();
  }

  engine::GameEvent updateUI{"updateUIEvent"};
  engine::GameEvent levelCompleted{"levelCompletedEvent"};
  engine::GameEvent newLevel{"newLevelEvent"};
  engine::GameEvent showLevelInfo{"showLevelInfoEvent"};
  engine::GameEvent hideLevelInfo{"hideLevelInfoEvent"};
  engine::GameObject* header = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::UIImage* icon = nullptr;
  engine::UIText* label = nullptr;
  InGameLevelInfoUI* info = nullptr;
};

TEST_F(InGameLevelInfoUITest, ReadsTheSetNameInUpperCaseAndTheOneBasedNumber) {
  const struct {
    int index;
    // The index counts from zero and the label from one, so index 11 reads "#12".
    const char* text;
  } cases[] = {{0, "EASY #1"}, {3, "EASY #4"}, {11, "EASY #12"}};
  Show();
  for (const auto& c : cases) {
    currentLevelIndex.SetValue(c.index);
    newLevel.Raise();
    EXPECT_EQ(label->text, c.text);
  }
}

TEST_F(InGameLevelInfoUITest, StartsHiddenWithTheCurrentText) {
  // Set before the header is enabled and followed by no event, so "#2" has to come from enabling
  // alone.
  currentLevelIndex.SetValue(1);
  Show();
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(label->text, "EASY #2");
}

TEST_F(InGameLevelInfoUITest, FollowsALanguageChangeAtOnce) {
  Show();
  newLevel.Raise();
  // No frame runs after the switch, so the label must be rewritten inside this call. Upper-casing
  // has to cover accented letters too: "Fácil" becomes "FÁCIL".
  ASSERT_TRUE(engine::LocalizationSettings::SetSelectedLocale("es"));
  EXPECT_EQ(label->text, "FÁCIL #1");
}

TEST_F(InGameLevelInfoUITest, UpdateShowsTheSetThatIsCurrentNow) {
  Show();
  newLevel.Raise();
  // The header keeps its pointer to the same shared object; the contents change underneath it, and
  // the text follows when the update event is raised.
  current.CopyFrom(intermediate);  // Next past the end of Easy
  currentLevelIndex.SetValue(0);
  updateUI.Raise();
  EXPECT_EQ(label->text, "INTERMEDIATE #1");
  EXPECT_EQ(icon->sprite, intermediate.icon);
}

TEST_F(InGameLevelInfoUITest, FadesInOnANewPuzzleOrShowAndOutOnASolveOrHide) {
  const struct {
    engine::GameEvent* channel;
    // Order matters: each case starts at the alpha where the one before it ended, 0 to 1 to 0 to 1
    // to 0, and the first relies on the header starting hidden.
    float from, to;
  } cases[] = {
      {&newLevel, 0, 1}, {&levelCompleted, 1, 0}, {&showLevelInfo, 0, 1}, {&hideLevelInfo, 1, 0}};
  Show();
  for (const auto& c : cases) {
    ASSERT_EQ(group->alpha, c.from) << c.channel->name();
    c.channel->Raise();
    rt.Frames(2);  // 0.25 of 0.4 s
    EXPECT_GT(group->alpha, 0.05f) << c.channel->name();
    EXPECT_LT(group->alpha, 0.95f) << c.channel->name();
    // Four frames make 0.5 s, past the 0.4 s fade, so alpha must have landed exactly on its end
    // value.
    rt.Frames(2);
    EXPECT_EQ(group->alpha, c.to) << c.channel->name();
  }
}

TEST_F(InGameLevelInfoUITest, FadeInSetsTheIconAndRewritesTheText) {
  Show();
  // Overwrites the text written on enabling, so the check below proves that the fade-in writes it
  // again.
  label->text = "stale";
  newLevel.Raise();
  EXPECT_EQ(icon->sprite, easy.icon);
  EXPECT_EQ(label->text, "EASY #1");
}

TEST_F(InGameLevelInfoUITest, ALaterFadeWinsOverOneStillRunning) {
  Show();
  newLevel.Raise();
  rt.Frame();
  hideLevelInfo.Raise();
  // Long enough for both fades to finish. Had the fade-in kept running beside the fade-out, alpha
  // could end above 0.
  rt.Seconds(1);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(InGameLevelInfoUITest, HiddenHeaderHearsNothing) {
  Show();
  header->SetActive(false);
  currentLevelIndex.SetValue(5);
  newLevel.Raise();
  engine::LocalizationSettings::SetSelectedLocale("es");
  rt.Seconds(1);
  EXPECT_EQ(label->text, "EASY #1");
  // Still the starting value: the new-level event raised while inactive started no fade.
  EXPECT_EQ(group->alpha, 0);
  header->SetActive(true);  // catches up when enabled again
  EXPECT_EQ(label->text, "FÁCIL #6");
}

}  // namespace
}  // namespace lastpiece
