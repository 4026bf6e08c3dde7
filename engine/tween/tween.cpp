/*
 * Runs the clock of a single tween and guards the handle through which callers reach it. Advance
 * spends the delay, then turns elapsed time into eased progress for the virtual Apply, and hands
 * over to Complete at the end. Handle calls go through Live, so they act only while the state
 * still exists and is active.
 */
#include "engine/tween/tween.h"

namespace engine {
namespace detail {

void TweenState::EnsureBegun() {
  if (begun_) return;
  begun_ = true;
  Begin();
}

void TweenState::Advance(double dt) {
  if (!active_) return;
  if (!begun_) {
    waited_ += dt;
    if (waited_ < delay_) return;
    // With a delay of 0.5, steps of 0.4 and 0.2 leave 0.1 here.
    dt = waited_ - delay_;  // the part of this step after the delay counts
    EnsureBegun();
  }
  elapsed_ += dt;
  if (duration_ <= 0 || elapsed_ >= duration_) {
    Complete();
    return;
  }
  Apply(ApplyEase(ease_, static_cast<float>(elapsed_ / duration_)));
}

void TweenState::Complete() {
  if (!active_) return;
  // Completing during the delay still has to read the start value, because Finish may write it
  // back, as a punch does.
  EnsureBegun();
  Finish();
  // Cleared before the callback, so a Kill from inside it finds nothing to do.
  active_ = false;
  if (linkExpired()) return;
  // Moved out first: the callback may start new tweens or kill this one's handle.
  std::function<void()> callback = std::move(onComplete_);
  if (callback) callback();
}

}  // namespace detail

std::shared_ptr<detail::TweenState> Tween::Live() const {
  auto state = state_.lock();
  return state && state->active() ? state : nullptr;
}

bool Tween::IsActive() const {
  return Live() != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = Live()) s->set_ease(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = Live()) s->set_delay(seconds);
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (auto s = Live()) s->set_ignore_time_scale(ignoreTimeScale);
  return *this;
}

Tween& Tween::SetLink(Lifetime owner) {
  if (auto s = Live()) s->set_link(std::move(owner));
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto s = Live()) s->set_on_complete(std::move(fn));
  return *this;
}

void Tween::Kill(bool complete) {
  auto s = Live();
  if (!s) return;
  if (complete && !s->linkExpired()) {
    s->Complete();
  } else {
    s->Drop();
  }
}

}  // namespace engine
