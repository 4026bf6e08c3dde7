#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace lastpiece {

// Registry of the modal windows that are enabled now; while it holds any, play is paused.
class GameWindowManager {
 public:
  GameWindowManager() = delete;

  static void AddWindow(engine::GameObject* window);
  static void RemoveWindow(engine::GameObject* window);
  static bool HasOpenWindow();

 private:
  static std::vector<engine::GameObject*>& _openWindows();
};

}  // namespace lastpiece
