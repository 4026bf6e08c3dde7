/*
 * Joins a button and its controller to the history's undo, redraw and flag assets and checks that
 * the button can be pressed just when an undo is possible. A click raises the undo request, the
 * history updates the flag and asks for a redraw, and on that redraw the controller copies the
 * flag to the button.
 */
#include <gtest/gtest.h>

#include "board/undo_button_controller.h"
#include "engine/ui/button.h"
#include "history_fixture.h"

namespace lastpiece {
namespace {

using Type = ChessPieceType;

class UndoButton : public HistoryFixture {
 protected:
  void SetUp() override {
    HistoryFixture::SetUp();
    // Created inactive so that the assets are wired before the controller is enabled.
    engine::GameObject* go = engine::GameObject::Create("UndoButton", nullptr, false);
    button = go->AddComponent<engine::Button>();
    controller = go->AddComponent<UndoButtonController>();
    controller->_undoMovementGameEvent = &undo;
    controller->_updateUIEvent = &updateUI;
    controller->_hasMovementInHistory = &hasMovement;
    go->SetActive(true);
  }

  engine::Button* button = nullptr;
  UndoButtonController* controller = nullptr;
};

TEST_F(UndoButton, IsInteractableExactlyWhileThereIsAMoveToUndo) {
  ChessPiece* queen = Place(Type::Queen, 0, 0);
  Place(Type::Rook, 2, 0);
  Place(Type::Knight, 2, 2);
  Place(Type::King, 0, 3);
  StartAll();
  updateUI.Raise();
  EXPECT_FALSE(button->interactable);

  ASSERT_TRUE(Capture(queen, 2, 0));
  EXPECT_TRUE(button->interactable);
  ASSERT_TRUE(Capture(queen, 2, 2));
  EXPECT_TRUE(button->interactable);

  button->onClick.Invoke();
  EXPECT_TRUE(button->interactable);  // one record left
  // Twelve frames let the first return land before the next click.
  runtime.Frames(12);
  button->onClick.Invoke();
  EXPECT_FALSE(button->interactable);
  runtime.Frames(12);
  EXPECT_EQ(queen->transform().position(), Centre(0, 0));
  EXPECT_EQ(pieces.Count(), 4);
}

TEST_F(UndoButton, GoesOffAtTheSolveAndAtTheNextLoad) {
  ChessPiece* rook = Place(Type::Rook, 0, 0);
  Place(Type::Knight, 2, 0);
  Place(Type::King, 3, 0);
  StartAll();
  ASSERT_TRUE(Capture(rook, 2, 0));
  EXPECT_TRUE(button->interactable);
  ASSERT_TRUE(Capture(rook, 3, 0));  // the solve
  EXPECT_FALSE(button->interactable);

  // The solve left both values the other way round. Setting them by hand turns the button on
  // again, so the load below has something to switch off.
  solvedThisLoad.SetValue(false);
  hasMovement.SetValue(true);
  updateUI.Raise();
  EXPECT_TRUE(button->interactable);
  newLevel.Raise();
  EXPECT_FALSE(button->interactable);
}

TEST_F(UndoButton, ClickRaisesTheUndoRequest) {
  int requests = 0;
  undo.AddListener([&] { ++requests; });
  button->onClick.Invoke();
  EXPECT_EQ(requests, 1);
}

TEST_F(UndoButton, DestroyedControllerStopsListening) {
  int requests = 0;
  undo.AddListener([&] { ++requests; });
  // Just the controller goes; the button stays and can still be clicked.
  engine::DestroyImmediate(controller);
  hasMovement.SetValue(true);
  // With the flag true, a controller that still listened would turn the button on at the redraw.
  button->interactable = false;
  updateUI.Raise();
  EXPECT_FALSE(button->interactable);
  button->onClick.Invoke();
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace lastpiece
