#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace lastpiece {

class CameraController;
class CoinCounterDisplay;
class LevelCompletedInfoUI;
class ResourceManager;

// The reward side of the Game screen, for the screen data around it.
struct CompletedScreen {
  // Inactive: the game view opens it after a solve (hand it to BuildGameScreenUI). Once its
  // opening animation ends it starts the payout by itself.
  engine::GameObject* levelCompletedScreen = nullptr;
  LevelCompletedInfoUI* levelCompletedInfo = nullptr;
  engine::RectTransform* coinIcon = nullptr;  // the coin counter's icon, where tokens land
  CoinCounterDisplay* coinCounter = nullptr;  // the balance beside the icon
  ResourceManager* resourceManager = nullptr;
  CameraController* cameraController = nullptr;
};

// Builds, on the screen "Game" being built, the level-completed screen with its count-up and
// Next button, the coin icon at the top right with the balance beside it and the coin tokens
// that fly to it, and the camera controller on `gameCamera` (the main camera's object), fitted
// to `viewArea` (world units) and lifted after each solve.
CompletedScreen BuildCompletedScreen(engine::GameObject* gameCamera, const engine::Rect& viewArea);

}  // namespace lastpiece
