/*
 * Builds each tween from a getter and a setter that work on the live component, so its value can
 * also be changed from elsewhere between steps. Both lambdas hold a raw pointer to the component;
 * the link to its lifetime is what keeps them from running once it is destroyed.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween TweenAnchoredPosition(RectTransform& rt, Vec2 anchoredPosition, float duration) {
  RectTransform* r = &rt;
  return TweenManager::Instance()
      .To<Vec2>([r] { return r->anchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); },
                anchoredPosition, duration)
      .SetLink(r->lifetime());
}

Tween TweenAnchoredPositionX(RectTransform& rt, float x, float duration) {
  RectTransform* r = &rt;
  return TweenManager::Instance()
      .To<float>([r] { return r->anchoredPosition().x; },
                 [r](float v) {
                   // Reads y afresh at each step, so a vertical move made while the tween runs is
                   // kept.
                   r->SetAnchoredPosition({v, r->anchoredPosition().y});
                 },
                 x, duration)
      .SetLink(r->lifetime());
}

Tween TweenAlpha(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return TweenManager::Instance()
      .To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
      .SetLink(g->lifetime());
}

Tween TweenAlpha(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return TweenManager::Instance()
      .To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
      .SetLink(g->lifetime());
}

}  // namespace engine
