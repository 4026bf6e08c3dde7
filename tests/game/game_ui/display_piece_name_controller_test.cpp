/*
 * Drives the piece name label through its event channel on a simulated clock and checks its text,
 * its group's alpha and the channels it raises in answer. A name raises the hide channel and fades
 * the label in; a blank one raises the show channel and fades it out. Each fade is checked frame
 * by frame, and the last test wires a real header to the same two channels to see both sides swap.
 */
#include "game_ui/display_piece_name_controller.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game_ui/in_game_level_info_ui.h"
#include "level_header_fixture.h"

namespace lastpiece {
namespace {

// Owns the channels that the controller under test points to. Only the two header channels are
// recorded, so `raised` holds the controller's answers and not the names the tests send in.
class DisplayPieceNameTest : public testing::LevelHeaderTest {
 protected:
  void SetUp() override {
    LevelHeaderTest::SetUp();
    Record(showLevelInfo);
    Record(hideLevelInfo);
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // The label is a child that the controller finds by itself.
  DisplayPieceNameController* Build() {
    // Created inactive so that the channels are assigned before the controller is first enabled.
    engine::GameObject* go = engine::GameObject::Create("PieceName", canvas, false);
    go->AddComponent<engine::RectTransform>();
    group = go->AddComponent<engine::CanvasGroup>();
    label = engine::GameObject::Create("Text", go)->AddComponent<engine::UIText>();
    // A non-empty start text, so a test can tell that the controller clears it.
    label->text = "placeholder";
    auto* controller = go->AddComponent<DisplayPieceNameController>();
    controller->_displayPieceNameEvent = &displayPieceName;
    controller->_showLevelInfoEvent = &showLevelInfo;
    controller->_hideLevelInfoEvent = &hideLevelInfo;
    go->SetActive(true);
    // One frame lets the controller start before a test raises anything.
    rt.Frame();
    return controller;
  }

  engine::StringGameEvent displayPieceName{"displayPieceNameEvent"};
  engine::GameEvent showLevelInfo{"showLevelInfoEvent"};
  engine::GameEvent hideLevelInfo{"hideLevelInfoEvent"};
  engine::GameObject* canvas = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::UIText* label = nullptr;
};

TEST_F(DisplayPieceNameTest, StartsHiddenAndEmptyWithTheChildLabel) {
  DisplayPieceNameController* controller = Build();
  EXPECT_EQ(controller->_pieceNameText, label);
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(DisplayPieceNameTest, ANameTakesTheHeadersPlaceAndFadesIn) {
  Build();
  displayPieceName.Raise(std::string("Knight"));
  EXPECT_EQ(raised, (std::vector<std::string>{"hideLevelInfoEvent"}));
  EXPECT_EQ(label->text, "Knight");
  rt.Frames(3);  // 0.375 of 0.5 s
  // The bounds are loose, so the test fixes the fade's length of four frames but not the shape of
  // its curve.
  EXPECT_GT(group->alpha, 0.05f);
  EXPECT_LT(group->alpha, 1);
  rt.Frame();
  EXPECT_EQ(group->alpha, 1);
}

// Whitespace counts as blank, tabs included. The old text has to stay readable while it fades, so
// it is cleared only on the fourth frame, when alpha reaches 0.
TEST_F(DisplayPieceNameTest, ABlankNameGivesThePlaceBackAndClearsTheLabelOnceHidden) {
  const char* blanks[] = {"", "   ", " \t "};
  Build();
  for (const char* blank : blanks) {
    displayPieceName.Raise(std::string("Rook"));
    rt.Seconds(1);
    // Showing "Rook" logged a hide request; dropping it leaves only the answer to the blank name.
    raised.clear();
    displayPieceName.Raise(std::string(blank));
    EXPECT_EQ(raised, (std::vector<std::string>{"showLevelInfoEvent"})) << '"' << blank << '"';
    rt.Frames(3);
    EXPECT_EQ(label->text, "Rook") << "still fading out";
    rt.Frame();
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(label->text, "");
  }
}

// The blank name leaves a clearing of the label pending at the end of its fade. A new name one
// frame into that fade must cancel it, or "Queen" would be wiped; the full second runs well past
// the point where the clearing was due.
TEST_F(DisplayPieceNameTest, ANameDuringTheFadeOutKeepsItsText) {
  Build();
  displayPieceName.Raise(std::string("Rook"));
  rt.Seconds(1);
  displayPieceName.Raise(std::string(""));
  rt.Frame();
  displayPieceName.Raise(std::string("Queen"));
  rt.Seconds(1);
  EXPECT_EQ(label->text, "Queen");
  EXPECT_EQ(group->alpha, 1);
}

// No "Text" child is made here, so the controller's own search finds no label. A name must then
// leave the group hidden.
TEST_F(DisplayPieceNameTest, WithoutALabelNothingHappens) {
  engine::GameObject* go = engine::GameObject::Create("PieceName", canvas, false);
  go->AddComponent<engine::RectTransform>();
  group = go->AddComponent<engine::CanvasGroup>();
  go->AddComponent<DisplayPieceNameController>()->_displayPieceNameEvent = &displayPieceName;
  go->SetActive(true);
  rt.Frame();
  displayPieceName.Raise(std::string("King"));
  rt.Seconds(1);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(group->alpha, 0);
}

// Neither component knows the other: the name controller raises the show and hide channels and the
// header listens to them. The header is shown first, and asserted, so that its later alpha of 0
// can only come from the name taking over.
TEST_F(DisplayPieceNameTest, TheHeaderAndTheNameTakeTurns) {
  engine::GameObject* headerObject = engine::GameObject::Create("LevelInfo", canvas, false);
  headerObject->AddComponent<engine::RectTransform>();
  auto* headerGroup = headerObject->AddComponent<engine::CanvasGroup>();
  auto* header = headerObject->AddComponent<InGameLevelInfoUI>();
  header->_levelText =
      engine::GameObject::Create("Text", headerObject)->AddComponent<engine::UIText>();
  header->_currentLevel = &current;
  header->_currentLevelIndex = &currentLevelIndex;
  header->_showLevelInfoEvent = &showLevelInfo;
  header->_hideLevelInfoEvent = &hideLevelInfo;
  headerObject->SetActive(true);
  Build();
  showLevelInfo.Raise();
  rt.Seconds(1);
  ASSERT_EQ(headerGroup->alpha, 1);

  displayPieceName.Raise(std::string("Bishop"));
  rt.Seconds(1);
  EXPECT_EQ(headerGroup->alpha, 0);
  EXPECT_EQ(group->alpha, 1);
  displayPieceName.Raise(std::string(""));
  rt.Seconds(1);
  EXPECT_EQ(headerGroup->alpha, 1);
  EXPECT_EQ(group->alpha, 0);
}

}  // namespace
}  // namespace lastpiece
