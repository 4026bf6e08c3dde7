#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_kinds.h"

namespace engine {

// Runs the tweens. Each step advances them in creation order; a tween's completion callback runs
// right after its final value is written, before the next tween moves. Tweens created during a
// step first move in the next one. A zero (or negative) duration completes at its first step.
class TweenManager {
 public:
  // The engine's manager: stepped after the frame's updates and cleared on engine reset.
  static TweenManager& Instance();

  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // A value of type V (float, int, Vec2, Vec3 or Color) from what the getter returns when the
  // tween begins to `end`. The type of `end` chooses V: pass 10.0f for a float tween.
  template <detail::Tweenable V>
  Tween To(std::type_identity_t<std::function<V()>> getter,
           std::type_identity_t<std::function<void(V)>> setter, V end, float duration) {
    if (!getter || !setter) return {};
    return Add(std::make_shared<detail::ValueTween<V>>(std::move(getter), std::move(setter), end,
                                                       duration));
  }
  // Along a cubic Bezier through two control points to `end`, at constant speed.
  Tween Path(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 control1,
             Vec3 control2, Vec3 end, float duration);
  // Out by `punch`, `vibrato` swings, back at the start value. Linear unless an ease is set: the
  // swing carries its own shape.
  Tween Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
              float duration, int vibrato = 10, float elasticity = 1);

  // Scaled seconds for ordinary tweens, real seconds for those that ignore the time scale.
  void Step(float deltaTime, float unscaledDeltaTime);
  void Step(float deltaTime) { Step(deltaTime, deltaTime); }

  // Drops every tween without writing or calling back.
  void Clear();
  std::size_t activeCount() const;

 private:
  Tween Add(std::shared_ptr<detail::TweenState> state);

  std::vector<std::shared_ptr<detail::TweenState>> tweens_;  // creation order
};

}  // namespace engine
