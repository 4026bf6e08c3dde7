#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace lastpiece {

struct GameContent;
class LevelLoader;
class LevelsSO;
class RunTimeGameData;

// The camera tagged "MainCamera" with the screens' calm dark background.
engine::Camera* BuildMainCamera(engine::Vec3 position, float orthographicSize);

// Hands a loader the content it works on and its shared channels and variables.
void WireLevelLoader(LevelLoader& loader, LevelsSO* currentLevels, RunTimeGameData* gameData);

// A root "LevelLoader" object carrying the wipe (see BuildWipe) and a wired loader in the role
// of a start screen (manager, "Start") or of the game screen.
LevelLoader* BuildLevelLoaderObject(const GameContent& content, bool isStartScreen);

// The screen "Game": camera, board, highlight layers, countdown and the loader that puts the
// current set's puzzle on the board.
void BuildGameScreen();

}  // namespace lastpiece
