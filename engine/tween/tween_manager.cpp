/*
 * Holds the running tweens through shared pointers and steps them once per frame for the engine.
 * The factory methods build a state, Add stores it and returns a weak handle, and Step advances
 * the list and then erases what has become inactive. Callbacks may add tweens, kill them or clear
 * the list in mid-step, and the loop is written to bear this.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {
namespace {

void StepEngineTweens() {
  TweenManager::Instance().Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace

TweenManager& TweenManager::Instance() {
  static TweenManager instance;
  // A static initialiser runs once, so the system and the reset hook are registered on the first
  // call only.
  static const bool hooked = [] {
    Engine::Current().AddSystem(Engine::Phase::AfterUpdates, StepEngineTweens);
    // A reset removes every system, so the step is added again.
    Engine::AddResetHook([] {
      instance.Clear();
      Engine::Current().AddSystem(Engine::Phase::AfterUpdates, StepEngineTweens);
    });
    return true;
  }();
  (void)hooked;
  return instance;
}

Tween TweenManager::Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                         Vec3 control1, Vec3 control2, Vec3 end, float duration) {
  if (!getter || !setter) return {};
  return Add(std::make_shared<detail::PathTween>(std::move(getter), std::move(setter), control1,
                                                 control2, end, duration));
}

Tween TweenManager::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                          Vec3 punch, float duration, int vibrato, float elasticity) {
  if (!getter || !setter) return {};
  auto state = std::make_shared<detail::PunchTween>(std::move(getter), std::move(setter), punch,
                                                    duration, vibrato, elasticity);
  // Set before the handle is returned, so a SetEase by the caller still wins.
  state->set_ease(Ease::Linear);
  return Add(std::move(state));
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
  tweens_.push_back(state);
  return Tween(state);
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
  // Tweens added by callbacks land past `count` and wait for the next step.
  const std::size_t count = tweens_.size();
  // The second bound matters when a callback clears the list and leaves it shorter than `count`.
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    // A copy, not a reference: a callback that adds a tween may reallocate the vector, and Clear
    // would otherwise destroy the state while it is running.
    const std::shared_ptr<detail::TweenState> tween = tweens_[i];
    if (!tween->active()) continue;
    if (tween->linkExpired()) {
      tween->Drop();
      continue;
    }
    try {
      tween->Advance(tween->ignoresTimeScale() ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& e) {
      // Dropped so that it cannot throw again on the next frame; the tweens after it still
      // advance.
      tween->Drop();
      Log::Error(std::string("tween callback threw: ") + e.what());
    } catch (...) {
      tween->Drop();
      Log::Error("tween callback threw an unknown exception");
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return !t->active(); });
}

void TweenManager::Clear() {
  // A state that Step is holding outlives the vector, so it must be marked inactive as well.
  for (const auto& t : tweens_) t->Drop();
  tweens_.clear();
}

std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

}  // namespace engine
