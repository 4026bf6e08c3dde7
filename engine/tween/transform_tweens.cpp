/*
 * Builds tweens that read and write one property of a Transform through a getter and a setter
 * handed to the shared TweenManager. Each tween is then linked to the transform's lifetime(),
 * because its lambdas hold a plain pointer that does not keep the transform alive. The Tween
 * returned is the one SetLink gives back.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenManager& Manager() {
  return TweenManager::Instance();
}

}  // namespace

Tween TweenPosition(Transform& transform, Vec3 position, float duration) {
  // Captured by value, as the lambdas are used after this call has returned; the pointer itself
  // owns nothing.
  Transform* t = &transform;
  return Manager()
      .To<Vec3>([t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, position,
                duration)
      .SetLink(t->lifetime());
}

Tween TweenLocalPosition(Transform& transform, Vec3 localPosition, float duration) {
  Transform* t = &transform;
  return Manager()
      .To<Vec3>([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); },
                localPosition, duration)
      .SetLink(t->lifetime());
}

Tween TweenPositionY(Transform& transform, float y, float duration) {
  Transform* t = &transform;
  return Manager()
      .To<float>([t] { return t->position().y; },
                 [t](float v) {
                   // Reads the position afresh on each step and replaces only y, so x and z can be
                   // moved by other code while the tween runs.
                   Vec3 p = t->position();
                   p.y = v;
                   t->SetPosition(p);
                 },
                 y, duration)
      .SetLink(t->lifetime());
}

Tween TweenScale(Transform& transform, Vec3 localScale, float duration) {
  Transform* t = &transform;
  return Manager()
      .To<Vec3>([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, localScale,
                duration)
      .SetLink(t->lifetime());
}

Tween TweenScale(Transform& transform, float uniformScale, float duration) {
  // All three axes get the same target, so a scale of (1, 2, 1) tweened to 3 heads for (3, 3, 3)
  // and loses its proportions.
  return TweenScale(transform, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

// The curve's first point is not a parameter: only the position getter can supply it.
Tween TweenPath(Transform& transform, Vec3 control1, Vec3 control2, Vec3 end, float duration) {
  Transform* t = &transform;
  return Manager()
      .Path([t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, control1, control2,
            end, duration)
      .SetLink(t->lifetime());
}

// Here punch is the size of the swing, not a scale to reach as in TweenScale.
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Manager()
      .Punch([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, punch, duration,
             vibrato, elasticity)
      .SetLink(t->lifetime());
}

}  // namespace engine
