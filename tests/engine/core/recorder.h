#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::testing {

// Shared journal of life-cycle calls, cleared by each test's fixture.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<label>:<Step>" for each callback and runs an optional action inside it.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}

  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  const std::string& label() const { return label_; }

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Journal().push_back(label_ + ":LateUpdate"); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* step, const std::function<void()>& action) {
    Journal().push_back(label_ + ":" + step);
    if (action) action();
  }
  std::string label_;
};

// Journal entries that start with the given label prefix.
inline std::vector<std::string> JournalOf(const std::string& label) {
  std::vector<std::string> out;
  for (const auto& e : Journal()) {
    if (e.rfind(label + ":", 0) == 0) out.push_back(e);
  }
  return out;
}

}  // namespace engine::testing
