#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/ease.h"

namespace engine {

// What a state plays: a function of normalized time (0 at the start, 1 at the end) that
// writes the animated values, over length seconds. A length of 0 applies the end at once.
struct AnimationClip {
  float length = 0;
  bool loop = false;
  std::function<void(float normalizedTime)> apply;

  // A one-shot clip handing apply the eased progress, as a tween of that length would.
  static AnimationClip Eased(float length, Ease ease, std::function<void(float eased)> apply);
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  // Called each time the clip reaches its end (every cycle of a looping clip).
  std::vector<std::function<void()>> onClipEnd;
};

struct AnimatorCondition {
  enum class Mode { True, False, Trigger };
  std::string parameter;
  Mode mode = Mode::True;
};

struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // When set, the transition also waits until the state's normalized time reaches this.
  std::optional<float> exitTime;
};

// A small state machine driven by bool and trigger parameters, advanced in Update on scaled
// time. Each frame the transitions leaving the current state are tried in the order added and
// the first that holds is taken (consuming its triggers); then the current state's clip
// advances by the frame time and is applied. The first state added is the entry state.
//
// Disabling the animator (or deactivating its object) puts it back to the entry state and the
// parameters back to their defaults; values set while it is disabled, or in an OnEnable that
// runs before its own, are kept.
class Animator : public Behaviour {
 public:
  void AddBool(const std::string& name, bool defaultValue = false);
  void AddTrigger(const std::string& name);
  // The returned state stays valid for the animator's life (add clip-end callbacks to it).
  AnimatorState& AddState(std::string name, AnimationClip clip);
  void AddTransition(AnimatorTransition transition);

  // Unknown parameter names are logged and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  const std::string& currentStateName() const;
  float normalizedTime() const;  // of the current state; grows past 1 for a looping clip

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Parameter {
    bool trigger = false;
    bool value = false;
    bool defaultValue = false;
  };
  Parameter* Find(const std::string& name, bool trigger, const char* action);
  bool Holds(const AnimatorTransition& t) const;
  void Enter(AnimatorState* state);
  void Advance(float dt);

  std::map<std::string, Parameter> parameters_;
  std::vector<std::unique_ptr<AnimatorState>> states_;
  std::vector<AnimatorTransition> transitions_;
  AnimatorState* current_ = nullptr;
  float time_ = 0;     // seconds in the current state
  int endsFired_ = 0;  // clip ends already reported in the current state
};

}  // namespace engine
