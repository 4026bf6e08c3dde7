/*
 * Ties each scene index to the function that builds its screen, and hooks language setup in after
 * the first screen.
 */
#include "screens/game_screens.h"

#include "engine/core/screens.h"
#include "progress/language_manager.h"
#include "puzzle/scene_indexes.h"
#include "screens/game_screen.h"
#include "screens/start_screen.h"

namespace lastpiece {

void RegisterGameScreens(const std::optional<LaunchChoice>& launch) {
  // `launch` is copied into the builder, which may run after the caller's reference has ended.
  RegisterScene(SceneIndexes::MANAGER, [launch] { BuildManagerScreen(launch); });
  RegisterScene(SceneIndexes::START_SCREEN, BuildStartScreen);
  RegisterScene(SceneIndexes::GAME_SCREEN, BuildGameScreen);
  engine::ScreenManager::Get().SetAfterFirstScreenCreatedHook(LanguageManager::Init);
}

}  // namespace lastpiece
