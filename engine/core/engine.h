#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class World;

// The player: owns the world and runs frames. One per process; back ends drive it.
//
// One frame (Step): time advances → Input::BeginFrame and Input systems → start phase →
// Update (creation order) → LateUpdate → routines waiting on time/frames/conditions, then due
// delayed calls → AfterUpdates systems (tweens) → Draw systems → end-of-frame routine steps →
// EndOfFrame systems → deferred destruction → a pending screen change.
// Before the very first frame the first screen is built (a pending LoadScreen, else the lowest
// registered index), so its starts run in frame 1.
class Engine {
 public:
  enum class Phase { Input, AfterUpdates, Draw, EndOfFrame };

  static Engine& Current();

  // Systems of a phase run in the order added. Removing one during a frame takes effect at once.
  int AddSystem(Phase phase, std::function<void()> fn);
  void RemoveSystem(int id);

  void Step(float dt);

  World& world() { return *world_; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Tears everything down (objects with their OnDisable/OnDestroy, routines, delayed calls,
  // systems, screens and their listeners, time, input, quit flag, screen size), then runs
  // every reset hook in the order added. Hooks stay registered across resets.
  void Reset();
  // For modules holding process-wide state (singletons, tween manager, asset registry).
  static void AddResetHook(std::function<void()> hook);
  // A system of a process-wide service: added now and again after every reset.
  static void AddPermanentSystem(Phase phase, std::function<void()> fn);

 private:
  struct System {
    int id;
    Phase phase;
    std::function<void()> fn;
    bool removed = false;
  };
  Engine();
  ~Engine();
  void RunSystems(Phase phase);

  std::unique_ptr<World> world_;
  std::vector<std::shared_ptr<System>> systems_;
  std::array<std::vector<std::shared_ptr<System>>, 4> snapshots_;  // one per phase
  int nextSystemId_ = 1;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  bool quitRequested_ = false;
  bool stepping_ = false;
};

}  // namespace engine
