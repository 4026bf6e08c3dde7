#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lastpiece {

class DisplayPieceNameController;
class InGameLevelInfoUI;

// What the in-game UI is made of, for the screen data around it.
struct GameScreenUI {
  engine::GameObject* root = nullptr;     // the canvas of the header and buttons
  engine::GameObject* windows = nullptr;  // the canvas of the windows
  InGameLevelInfoUI* levelInfo = nullptr;
  DisplayPieceNameController* pieceName = nullptr;
  engine::Button* undoButton = nullptr;
  engine::Button* hintButton = nullptr;
  engine::Button* menuButton = nullptr;
  engine::GameObject* hintWindow = nullptr;
  engine::GameObject* menu = nullptr;
  engine::GameObject* welcomeWindow = nullptr;
  engine::GameObject* tutorialWindow = nullptr;
};

// The UI around the board on the screen "Game", with the move history behind its undo button:
// the level header ("NAME #n") sharing its place
// with the held piece's name, the undo, hint and menu buttons at the bottom, the in-game menu
// (restart, back to the start screen), the hint window, and the welcome and tutorial windows
// shown on a first play. `levelCompletedScreen` (may be null) opens half a second after each
// solve. Needs the game content loaded (see LoadGameContent).
GameScreenUI BuildGameScreenUI(engine::GameObject* levelCompletedScreen);

}  // namespace lastpiece
