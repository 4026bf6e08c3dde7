/*
 * Converts the start screen's scene entry to an index and raises it on _loadSceneEvent.
 */
#include "shell/loading_screen_controller.h"

#include "foundation/optional_wiring.h"
#include "puzzle/scene_indexes.h"

namespace lastpiece {

void LoadingScreenController::StartLoadNextScene() {
  Raise(_loadSceneEvent, SceneIndex(SceneIndexes::START_SCREEN));
}

}  // namespace lastpiece
