/*
 * Holds the registered screens and carries out changes between them. Load calls just record a
 * request; BuildFirstScreenIfNeeded and ApplyPendingChange turn one request into a SwitchTo, which
 * removes the old objects, runs the builder under a hold and then tells the listeners. Those
 * callbacks may call back in, so requests are cleared, and the builder and listeners copied,
 * before they run.
 */
#include "engine/core/screens.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

constexpr float kHeldProgress = 0.9f;

}  // namespace

ScreenManager& ScreenManager::Get() {
  static ScreenManager manager;
  return manager;
}

void ScreenManager::Register(int index, std::string name, std::function<void()> builder) {
  screens_[index] = Screen{std::move(name), std::move(builder)};
}

void ScreenManager::LoadScreen(int index) {
  if (!screens_.count(index)) {
    Log::Error("LoadScreen: no screen with index " + std::to_string(index));
    return;
  }
  pendingIndex_ = index;
}

void ScreenManager::LoadScreen(const std::string& name) {
  for (const auto& [index, screen] : screens_) {
    if (screen.name == name) {
      pendingIndex_ = index;
      return;
    }
  }
  Log::Error("LoadScreen: no screen named '" + name + "'");
}

std::shared_ptr<AsyncLoad> ScreenManager::LoadScreenAsync(int index) {
  if (!screens_.count(index)) {
    Log::Error("LoadScreenAsync: no screen with index " + std::to_string(index));
    return nullptr;
  }
  auto load = std::make_shared<AsyncLoad>();
  load->index_ = index;
  asyncLoads_.push_back(load);
  return load;
}

void ScreenManager::SetAsyncLoadFrames(int frames) {
  asyncFrames_ = std::max(1, frames);
}

int ScreenManager::AddScreenLoadedListener(LoadedListener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ScreenManager::RemoveScreenLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ScreenManager::SetBeforeFirstScreenHook(std::function<void()> hook) {
  beforeFirst_ = std::move(hook);
}

void ScreenManager::SetAfterFirstScreenCreatedHook(std::function<void()> hook) {
  afterFirst_ = std::move(hook);
}

void ScreenManager::BuildFirstScreenIfNeeded() {
  if (firstBuilt_ || screens_.empty()) return;
  const int index = pendingIndex_ >= 0 ? pendingIndex_ : screens_.begin()->first;
  pendingIndex_ = -1;
  SwitchTo(index);
}

void ScreenManager::ApplyPendingChange() {
  for (const auto& load : asyncLoads_) {
    // With 3 frames the steps are 0.3, 0.6 and 0.9; the last is assigned rather than computed, so
    // the comparison below is exact.
    if (++load->framesLoaded_ >= asyncFrames_) {
      load->progress_ = kHeldProgress;
    } else {
      load->progress_ = kHeldProgress * static_cast<float>(load->framesLoaded_) /
                        static_cast<float>(asyncFrames_);
    }
  }
  // A plain request goes ahead of background loads, which stay queued for a later frame end.
  if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    // Cleared first, so a LoadScreen made by the builder or a listener is kept for the next frame
    // end.
    pendingIndex_ = -1;
    SwitchTo(index);
    return;
  }
  // A load that reached 0.9 in an earlier frame end with activation allowed switches now; one
  // that reaches 0.9 in this frame end switches too when it was allowed all along.
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
    std::shared_ptr<AsyncLoad> load = *it;
    if (load->progress_ < kHeldProgress || !load->allowActivation) continue;
    // Erased before the switch, since a builder that starts another background load may reallocate
    // the list; the local pointer keeps the load alive.
    asyncLoads_.erase(it);
    SwitchTo(load->index_);
    load->progress_ = 1.0f;
    load->done_ = true;
    return;
  }
}

void ScreenManager::SwitchTo(int index) {
  auto found = screens_.find(index);
  if (found == screens_.end()) return;
  const bool first = !firstBuilt_;
  firstBuilt_ = true;
  if (first && beforeFirst_) beforeFirst_();
  World& world = Engine::Current().world();
  world.FlushDestroyed();
  world.DestroyScreenObjects();
  // Set before the builder runs, so the builder and the waking objects already see the new screen
  // as active.
  activeIndex_ = index;
  activeName_ = found->second.name;
  const std::function<void()> builder = found->second.builder;  // a builder may register screens
  world.BeginHold();
  if (builder) builder();
  world.EndHold();
  // A listener may add or remove others: ones added now wait for the next switch, and ones removed
  // before their turn are not called.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) {
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const auto& e) { return e.first == id; });
    if (stillThere) listener(index, activeName_);
  }
  if (first && afterFirst_) afterFirst_();
}

// Also forgets that a first screen was built, so hooks set afterwards run again.
void ScreenManager::Reset() {
  *this = ScreenManager();
}

}  // namespace engine
