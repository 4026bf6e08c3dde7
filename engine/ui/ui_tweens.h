#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// UI tweens on the engine's manager, linked to the component they move: they stop silently
// when it is destroyed and go on while it is inactive.
Tween TweenAnchoredPosition(RectTransform& rt, Vec2 anchoredPosition, float duration);
Tween TweenAnchoredPositionX(RectTransform& rt, float x, float duration);  // y kept
Tween TweenAlpha(CanvasGroup& group, float alpha, float duration);
Tween TweenAlpha(Graphic& graphic, float alpha, float duration);  // its colour's alpha

}  // namespace engine
