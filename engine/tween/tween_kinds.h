#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/bezier.h"
#include "engine/tween/tween.h"

namespace engine::detail {

// Interpolation in double, so that an ease that stays within 0..1 never lands past the end
// value through rounding.
inline float Mix(float a, float b, float t) {
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}
inline int Mix(int a, int b, float t) {
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
inline Vec3 Mix(Vec3 a, Vec3 b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(Color a, Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

template <class V>
concept Tweenable = std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vec2> ||
    std::is_same_v<V, Vec3> || std::is_same_v<V, Color>;

// From the getter's value at the beginning to `end`; an int tween hands the setter whole values.
template <Tweenable V>
class ValueTween final : public TweenState {
 public:
  ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
      : TweenState(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 private:
  void Begin() override { start_ = getter_(); }
  void Apply(float eased) override { setter_(Mix(start_, end_, eased)); }
  void Finish() override { setter_(end_); }

  std::function<V()> getter_;
  std::function<void(V)> setter_;
  V start_{};
  V end_;
};

// Along the cubic Bezier from the getter's value through two control points to `end`, at
// constant speed along the curve.
class PathTween final : public TweenState {
 public:
  PathTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 control1,
            Vec3 control2, Vec3 end, float duration);

 private:
  void Begin() override;
  void Apply(float eased) override;
  void Finish() override { setter_(end_); }

  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  Vec3 control1_, control2_, end_;
  std::optional<BezierPath> path_;  // made when it begins
};

// Out by `punch` and swinging back to the getter's value at the beginning (see PunchOffset).
class PunchTween final : public TweenState {
 public:
  PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
             float duration, int vibrato, float elasticity);

 private:
  void Begin() override { start_ = getter_(); }
  void Apply(float eased) override;
  void Finish() override { setter_(start_); }

  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  Vec3 punch_;
  int vibrato_;
  float elasticity_;
  Vec3 start_;
};

}  // namespace engine::detail
