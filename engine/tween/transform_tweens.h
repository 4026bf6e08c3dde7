#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class Transform;

// Tweens of a transform on the engine's manager, linked to the transform's lifetime: they stop
// silently when its object is destroyed and go on while it is inactive.
Tween TweenPosition(Transform& transform, Vec3 position, float duration);  // world
Tween TweenLocalPosition(Transform& transform, Vec3 localPosition, float duration);
Tween TweenPositionY(Transform& transform, float y, float duration);  // world y; x and z kept
Tween TweenScale(Transform& transform, Vec3 localScale, float duration);
Tween TweenScale(Transform& transform, float uniformScale, float duration);
// World position along the cubic Bezier from where it is when the tween begins, at constant
// speed; the rotation is left alone.
Tween TweenPath(Transform& transform, Vec3 control1, Vec3 control2, Vec3 end, float duration);
// Local scale out by `punch` and swinging back to where it was.
Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

}  // namespace engine
