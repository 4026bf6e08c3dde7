#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A background screen load. Progress rises at each frame end until it reaches exactly 0.9f;
// it holds there while allowActivation is false. Once allowed, the switch happens at the next
// frame end, after which progress is 1 and isDone is true.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowActivation = true;

 private:
  friend class ScreenManager;
  int index_ = -1;
  int framesLoaded_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

// Screens, registered by index and name with a builder that creates the screen's objects.
// A change is carried out at the end of the frame: the old screen's objects (all roots not
// kept) are disabled and destroyed, the builder runs with the life cycle held, then every new
// object wakes and is enabled, then the loaded listeners run; starts come in the next frame.
class ScreenManager {
 public:
  using LoadedListener = std::function<void(int index, const std::string& name)>;

  static ScreenManager& Get();

  void Register(int index, std::string name, std::function<void()> builder);
  void LoadScreen(int index);  // unknown index or name: logged, ignored
  void LoadScreen(const std::string& name);
  std::shared_ptr<AsyncLoad> LoadScreenAsync(int index);  // nullptr for an unknown index
  // Frame ends a background load takes to reach 0.9 (default 3).
  void SetAsyncLoadFrames(int frames);

  std::string activeScreenName() const { return activeName_; }  // "" before the first screen
  int activeScreenIndex() const { return activeIndex_; }        // -1 before the first screen

  int AddScreenLoadedListener(LoadedListener listener);
  void RemoveScreenLoadedListener(int id);
  // Runs once, just before the first screen is built.
  void SetBeforeFirstScreenHook(std::function<void()> hook);
  // Runs once, after the first screen's Awake/OnEnable and loaded listeners, before its starts.
  void SetAfterFirstScreenCreatedHook(std::function<void()> hook);

  // --- used by Engine ---
  void BuildFirstScreenIfNeeded();
  void ApplyPendingChange();
  void Reset();

 private:
  struct Screen {
    std::string name;
    std::function<void()> builder;
  };
  ScreenManager() = default;
  void SwitchTo(int index);

  std::map<int, Screen> screens_;
  std::vector<std::pair<int, LoadedListener>> listeners_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::function<void()> beforeFirst_;
  std::function<void()> afterFirst_;
  int pendingIndex_ = -1;
  int activeIndex_ = -1;
  std::string activeName_;
  int asyncFrames_ = 3;
  int nextListenerId_ = 1;
  bool firstBuilt_ = false;
};

}  // namespace engine
