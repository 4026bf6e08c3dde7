/*
 * Holds one process-wide list of open windows that windows join and leave, and that others ask
 * only whether it is empty.
 */
#include "foundation/game_window_manager.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace lastpiece {

std::vector<engine::GameObject*>& GameWindowManager::_openWindows() {
  static std::vector<engine::GameObject*> windows = [] {
    // Windows of a torn-down world must not keep play paused in the next one.
    engine::Engine::AddResetHook([] { _openWindows().clear(); });
    return std::vector<engine::GameObject*>{};
  }();
  return windows;
}

void GameWindowManager::AddWindow(engine::GameObject* window) {
  auto& windows = _openWindows();
  // A window listed twice would survive its single removal and keep play paused.
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
    windows.push_back(window);
  }
}

void GameWindowManager::RemoveWindow(engine::GameObject* window) {
  auto& windows = _openWindows();
  if (auto it = std::find(windows.begin(), windows.end(), window); it != windows.end()) {
    windows.erase(it);
  }
}

bool GameWindowManager::HasOpenWindow() {
  return !_openWindows().empty();
}

}  // namespace lastpiece
