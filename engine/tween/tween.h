#pragma once

#include <functional>
#include <memory>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"

namespace engine {

namespace detail {

// One running tween. The start value is read when it begins (its first step after the delay),
// so a tween created now starts from the value its target has then.
class TweenState {
 public:
  explicit TweenState(float duration) : duration_(duration) {}
  virtual ~TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;

  bool active() const { return active_; }
  bool ignoresTimeScale() const { return ignoreTimeScale_; }
  bool linkExpired() const { return linked_ && !link_.IsAlive(); }

  // Advances by dt seconds; the last step writes the exact end value and then calls back.
  void Advance(double dt);
  // Jumps to the end now: the end value, then the completion callback.
  void Complete();
  // Ends without writing or calling back.
  void Drop() { active_ = false; }

  void set_ease(Ease ease) { ease_ = ease; }
  void set_delay(float seconds) {
    if (!begun_) delay_ = seconds;
  }
  void set_ignore_time_scale(bool ignore) { ignoreTimeScale_ = ignore; }
  void set_link(Lifetime owner) {
    link_ = std::move(owner);
    linked_ = true;
  }
  void set_on_complete(std::function<void()> fn) { onComplete_ = std::move(fn); }

 protected:
  virtual void Begin() = 0;             // reads the start value
  virtual void Apply(float eased) = 0;  // writes the value at eased progress
  virtual void Finish() = 0;            // writes the final value

 private:
  void EnsureBegun();

  float duration_;
  Ease ease_ = kDefaultEase;
  float delay_ = 0;
  double waited_ = 0;   // seconds of delay spent
  double elapsed_ = 0;  // seconds since it began
  bool begun_ = false;
  bool active_ = true;
  bool ignoreTimeScale_ = false;
  Lifetime link_;
  bool linked_ = false;
  std::function<void()> onComplete_;
};

}  // namespace detail

// Handle to a tween. It reads inactive once the tween has completed, been killed or dropped, so
// keeping one longer than the tween is safe; a default handle is always inactive. The setters
// return the handle for chaining and do nothing on an inactive tween.
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::TweenState>& state) : state_(state) {}

  bool IsActive() const;
  Tween& SetEase(Ease ease);
  // Seconds before it begins; no effect once it has begun.
  Tween& SetDelay(float seconds);
  // true: advances by real time, unaffected by the time scale.
  Tween& SetUpdate(bool ignoreTimeScale);
  // Dropped silently (no more values, no callback) once the owner's lifetime ends.
  Tween& SetLink(Lifetime owner);
  // Runs right after the final value is written.
  Tween& OnComplete(std::function<void()> fn);
  // Ends it; with complete = true it first writes the end value and calls back.
  void Kill(bool complete = false);

 private:
  std::shared_ptr<detail::TweenState> Live() const;
  std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
