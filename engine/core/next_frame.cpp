#include "engine/core/next_frame.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
namespace {

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

void RunQueued() {
  // Calls posted from inside one of these wait for the frame after.
  std::vector<std::function<void()>> due = std::exchange(Queue(), {});
  for (auto& fn : due) fn();
}

}  // namespace

void CallNextFrame(std::function<void()> fn) {
  static const bool hooked = [] {
    Engine::AddPermanentSystem(Engine::Phase::Input, RunQueued);
    Engine::AddResetHook([] { Queue().clear(); });
    return true;
  }();
  (void)hooked;
  if (fn) Queue().push_back(std::move(fn));
}

}  // namespace engine
