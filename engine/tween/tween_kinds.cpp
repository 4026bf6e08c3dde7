/*
 * Supplies the out-of-line parts of the tweens that follow a curve or swing around a start value.
 * TweenState calls Begin once, before the first Apply or Finish, and the start is read through the
 * getter there.
 */
#include "engine/tween/tween_kinds.h"

#include "engine/tween/punch.h"

namespace engine::detail {

PathTween::PathTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 control1,
                     Vec3 control2, Vec3 end, float duration)
    : TweenState(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      control1_(control1),
      control2_(control2),
      end_(end) {}

void PathTween::Begin() {
  // Built here and not in the constructor, since the curve starts wherever the target is once the
  // delay is over.
  path_.emplace(CubicBezier{getter_(), control1_, control2_, end_});
}

void PathTween::Apply(float eased) {
  setter_(path_->AtFraction(eased));
}

PunchTween::PunchTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                       float duration, int vibrato, float elasticity)
    : TweenState(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(elasticity) {}

void PunchTween::Apply(float eased) {
  setter_(start_ + PunchOffset(punch_, eased, vibrato_, elasticity_));
}

}  // namespace engine::detail
