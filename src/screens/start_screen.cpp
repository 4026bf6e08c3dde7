#include "screens/start_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "foundation/shared_keys.h"
#include "screens/game_content.h"
#include "screens/game_screen.h"
#include "screens/rate_window.h"

namespace lastpiece {
namespace {

// Below the wipe.
constexpr int kWindowsCanvasOrder = 30;

}  // namespace

void BuildStartScreen() {
  BuildMainCamera({0, 0, -10}, 5);
  BuildLevelLoaderObject(LoadGameContent(), true);
  engine::GameObject* windows = engine::GameObject::Create("Windows");
  windows->AddComponent<engine::Canvas>()->sortingOrder = kWindowsCanvasOrder;
  BuildRateWindow(windows, &Shared(keys::closeAllOpenWindowsEvent));
}

}  // namespace lastpiece
