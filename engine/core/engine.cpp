/*
 * Drives the frame: Step advances time and input, then runs the world's phases and the registered
 * systems in a fixed order. Systems sit in one list and are picked out by phase as RunSystems
 * walks a snapshot of it. Reset replaces the world, empties that list and then calls the reset
 * hooks, which live outside the engine object and so survive it.
 */
#include "engine/core/engine.h"

#include "engine/core/input.h"
#include "engine/core/screens.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Reset restores these; the member initialisers in the header hold the same numbers, so change
// both together.
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

std::vector<std::function<void()>>& ResetHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

Engine::Engine() : world_(std::make_unique<World>()) {}

Engine::~Engine() = default;

Engine& Engine::Current() {
  static Engine engine;
  return engine;
}

// The id counter is not restarted by Reset, so an id from before a reset cannot remove a later
// system.
int Engine::AddSystem(Phase phase, std::function<void()> fn) {
  const int id = nextSystemId_++;
  systems_.push_back(std::make_shared<System>(System{id, phase, std::move(fn)}));
  return id;
}

// Erasing alone would not stop a system in a running phase, because the snapshot still shares the
// entry; the removed flag makes RunSystems skip it.
void Engine::RemoveSystem(int id) {
  for (auto it = systems_.begin(); it != systems_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->removed = true;
      systems_.erase(it);
      return;
    }
  }
}

void Engine::RunSystems(Phase phase) {
  // A snapshot, as systems may add or remove systems; kept, so a frame allocates nothing.
  std::vector<std::shared_ptr<System>>& snapshot = snapshots_[static_cast<std::size_t>(phase)];
  snapshot.assign(systems_.begin(), systems_.end());
  for (const auto& s : snapshot) {
    if (s->phase == phase && !s->removed) s->fn();
  }
  // Lets go of the shared entries but keeps the vector's capacity for the next frame.
  snapshot.clear();
}

void Engine::Step(float dt) {
  if (stepping_) {
    Log::Error("Engine::Step called from inside a frame; ignored");
    return;
  }
  stepping_ = true;
  ScreenManager& screens = ScreenManager::Get();
  screens.BuildFirstScreenIfNeeded();
  Time::BeginFrame(dt);
  Input::BeginFrame();
  RunSystems(Phase::Input);
  world_->RunStarts();
  world_->RunUpdates();
  world_->RunLateUpdates();
  world_->routines().Tick(false);
  world_->invokes().FireDue(Time::timeAsDouble());
  RunSystems(Phase::AfterUpdates);
  RunSystems(Phase::Draw);
  world_->routines().Tick(true);
  RunSystems(Phase::EndOfFrame);
  world_->FlushDestroyed();
  screens.ApplyPendingChange();
  world_->Compact();
  stepping_ = false;
}

// Keeps both sides at 1 or more: (0, 720) becomes 1 by 720.
void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = width > 0 ? width : 1;
  screenHeight_ = height > 0 ? height : 1;
}

void Engine::Reset() {
  world_->TearDown();
  world_ = std::make_unique<World>();
  // If a system calls Reset, the snapshot being walked still holds the old systems; the flag keeps
  // the rest of them from running.
  for (auto& s : systems_) s->removed = true;
  systems_.clear();
  ScreenManager::Get().Reset();
  Time::Reset();
  Input::Reset();
  screenWidth_ = kDefaultWidth;
  screenHeight_ = kDefaultHeight;
  quitRequested_ = false;
  stepping_ = false;
  // Hooks come last so that they see the new world and an empty system list to register into.
  for (const auto& hook : ResetHooks()) hook();
}

void Engine::AddResetHook(std::function<void()> hook) {
  ResetHooks().push_back(std::move(hook));
}

void Engine::AddPermanentSystem(Phase phase, std::function<void()> fn) {
  Current().AddSystem(phase, fn);
  AddResetHook([phase, fn] { Current().AddSystem(phase, fn); });
}

}  // namespace engine
