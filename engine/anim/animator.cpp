/*
 * Runs a state machine whose states play clips, with transitions chosen by named bool and trigger
 * values. States and parameters must be added before the transitions that mention them, because
 * AddTransition drops a transition with an unknown name. Update first picks at most one transition
 * through Holds, using the time reached in the previous frame, then Advance adds the frame time,
 * applies the clip and reports clip ends. The current state, its elapsed time and its count of
 * reported ends are reset together.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {

AnimationClip AnimationClip::Eased(float length, Ease ease,
                                   std::function<void(float eased)> apply) {
  return {length, false, [ease, apply = std::move(apply)](float t) {
            if (apply) apply(ApplyEase(ease, t));
          }};
}

void Animator::AddBool(const std::string& name, bool defaultValue) {
  parameters_[name] = {false, defaultValue, defaultValue};
}

void Animator::AddTrigger(const std::string& name) {
  parameters_[name] = {true, false, false};
}

AnimatorState& Animator::AddState(std::string name, AnimationClip clip) {
  // Held by pointer, so growth of the vector moves no state; current_ and the returned references
  // rely on this.
  auto state = std::make_unique<AnimatorState>();
  state->name = std::move(name);
  state->clip = std::move(clip);
  states_.push_back(std::move(state));
  return *states_.back();
}

void Animator::AddTransition(AnimatorTransition transition) {
  auto known = [this](const std::string& n) {
    for (const auto& s : states_) {
      if (s->name == n) return true;
    }
    return false;
  };
  if (!known(transition.from) || !known(transition.to)) {
    Log::Error("Animator '" + name() + "': transition " + transition.from + " -> " + transition.to +
               " names a state that was not added; ignored");
    return;
  }
  for (const AnimatorCondition& c : transition.conditions) {
    auto it = parameters_.find(c.parameter);
    const bool wantsTrigger = c.mode == AnimatorCondition::Mode::Trigger;
    // A bool tested as a trigger, or the reverse, is refused too. Parameters are never erased, so
    // the unchecked at() lookups in Holds and Update find their entry.
    if (it == parameters_.end() || it->second.trigger != wantsTrigger) {
      Log::Error("Animator '" + name() + "': transition " + transition.from + " -> " +
                 transition.to + " tests unknown parameter '" + c.parameter + "'; ignored");
      return;
    }
  }
  transitions_.push_back(std::move(transition));
}

Animator::Parameter* Animator::Find(const std::string& param, bool trigger, const char* action) {
  auto it = parameters_.find(param);
  if (it == parameters_.end() || it->second.trigger != trigger) {
    Log::Warning(std::string("Animator '") + name() + "': " + action + " of unknown " +
                 (trigger ? "trigger '" : "bool '") + param + "'");
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(const std::string& param, bool value) {
  if (Parameter* p = Find(param, false, "SetBool")) p->value = value;
}

bool Animator::GetBool(const std::string& param) const {
  auto it = parameters_.find(param);
  if (it == parameters_.end() || it->second.trigger) {
    Log::Warning("Animator '" + name() + "': GetBool of unknown bool '" + param + "'");
    return false;
  }
  return it->second.value;
}

void Animator::SetTrigger(const std::string& param) {
  if (Parameter* p = Find(param, true, "SetTrigger")) p->value = true;
}

void Animator::ResetTrigger(const std::string& param) {
  if (Parameter* p = Find(param, true, "ResetTrigger")) p->value = false;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  if (current_) return current_->name;
  return states_.empty() ? none : states_.front()->name;
}

float Animator::normalizedTime() const {
  if (!current_) return 0;
  const float length = current_->clip.length;
  // A zero-length clip counts as finished, so an exit time of 1 or less holds at once.
  return length > 0 ? static_cast<float>(time_ / length) : 1;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const bool value = parameters_.at(c.parameter).value;
    // True and Trigger both need a set value; Mode::False needs a cleared one.
    if (c.mode == AnimatorCondition::Mode::False ? value : !value) return false;
  }
  return !t.exitTime || normalizedTime() >= *t.exitTime - 1e-6f;
}

// Also restarts the clip when a transition leads back to the same state.
void Animator::Enter(AnimatorState* state) {
  current_ = state;
  time_ = 0;
  endsFired_ = 0;
}

void Animator::OnEnable() {
  if (!current_ && !states_.empty()) Enter(states_.front().get());
}

void Animator::OnDisable() {
  current_ = nullptr;
  time_ = 0;
  endsFired_ = 0;
  for (auto& [param, p] : parameters_) p.value = p.defaultValue;
}

void Animator::Update() {
  if (states_.empty()) return;
  if (!current_) Enter(states_.front().get());
  for (const AnimatorTransition& t : transitions_) {
    if (t.from != current_->name || !Holds(t)) continue;
    for (const AnimatorCondition& c : t.conditions) {
      if (c.mode == AnimatorCondition::Mode::Trigger) parameters_.at(c.parameter).value = false;
    }
    for (const auto& s : states_) {
      if (s->name == t.to) Enter(s.get());
    }
    // Going on would test the remaining transitions against the new state and could chain several
    // in one frame.
    break;
  }
  Advance(Time::deltaTime());
}

void Animator::Advance(float dt) {
  AnimatorState* state = current_;
  const AnimationClip& clip = state->clip;
  time_ += dt;
  // Frame times add up with rounding; a clip of exactly n frames still ends in frame n.
  constexpr double kSlack = 1e-6;
  int ends = 0;
  if (clip.length <= 0) {
    if (clip.apply) clip.apply(1);
    ends = 1;
  } else {
    const double n = time_ / clip.length;
    if (clip.loop) {
      // With length 0.5 and time 1.25, n is 2.5: two cycles are complete and the clip is applied
      // at 0.5. Just under a whole cycle the slack rounds up, making n - cycles slightly negative,
      // hence the clamp to 0.
      const double cycles = std::floor(n + kSlack);
      if (clip.apply) clip.apply(static_cast<float>(std::max(0.0, n - cycles)));
      ends = static_cast<int>(cycles);
    } else {
      const bool done = n >= 1 - kSlack;
      if (clip.apply) clip.apply(done ? 1.0f : static_cast<float>(n));
      ends = done ? 1 : 0;
    }
  }
  // A long frame can complete several cycles, and the callbacks run once for each. A finished
  // one-shot stays at one end, so it reports once though it is still applied every frame.
  while (endsFired_ < ends) {
    // Counted before the callbacks, since one that leaves the state resets the count and a later
    // increment would corrupt it.
    ++endsFired_;
    // A copy: a callback may add callbacks, or disable us and so leave this state.
    const std::vector<std::function<void()>> callbacks = state->onClipEnd;
    for (const auto& fn : callbacks) {
      if (fn) fn();
    }
    // Remaining ends belong to a state that is no longer playing, so they are dropped.
    if (current_ != state || !isActiveAndEnabled()) return;
  }
}

}  // namespace engine
