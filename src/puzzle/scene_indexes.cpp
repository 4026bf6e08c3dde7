/*
 * Registers a screen's builder with the screen manager under the number and name of its enum
 * value.
 */
#include "puzzle/scene_indexes.h"

#include <utility>

#include "engine/core/screens.h"

namespace lastpiece {

void RegisterScene(SceneIndexes scene, std::function<void()> builder) {
  engine::ScreenManager::Get().Register(SceneIndex(scene), SceneName(scene), std::move(builder));
}

}  // namespace lastpiece
