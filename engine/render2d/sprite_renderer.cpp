/*
 * Measures sprite renderers in the world and lists the enabled ones in draw order. Enabling and
 * disabling keep a shared set up to date, and ActiveInDrawOrder copies and sorts that set on
 * request.
 */
#include "engine/render2d/sprite_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render2d/active_set.h"
#include "engine/render2d/draw_list.h"

namespace engine {

namespace {
ActiveSet<SpriteRenderer>& Renderers() {
  static ActiveSet<SpriteRenderer> set;
  return set;
}
}  // namespace

Vec2 SpriteRenderer::drawSize() const {
  if (size) return *size;
  return sprite ? sprite->worldSize() : Vec2{};
}

Rect SpriteRenderer::bounds() const {
  const Vec2 s = drawSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  // flipX mirrors the picture about its pivot, as a negative x scale would.
  const float left = flipX ? -(1 - pivot.x) * s.x : -pivot.x * s.x;
  const float bottom = -pivot.y * s.y;
  // In local units: with pivot.x 0.25 and a width of 4, x runs from -1 to 3, or from -3 to 1 when
  // flipped.
  const Vec3 corners[4] = {{left, bottom, 0},
                           {left + s.x, bottom, 0},
                           {left, bottom + s.y, 0},
                           {left + s.x, bottom + s.y, 0}};
  Vec2 lo{0, 0}, hi{0, 0};
  for (int i = 0; i < 4; ++i) {
    const Vec2 w = transform().TransformPoint(corners[i]).xy();
    // The first corner replaces the zero start values, which would otherwise pull the box towards
    // the world origin.
    lo = i == 0 ? w : Vec2{std::min(lo.x, w.x), std::min(lo.y, w.y)};
    hi = i == 0 ? w : Vec2{std::max(hi.x, w.x), std::max(hi.y, w.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::ActiveInDrawOrder(std::vector<SpriteRenderer*>& out) {
  out.assign(Renderers().items().begin(), Renderers().items().end());
  // The two instance ids break ties, so the order does not hang on the set's order or on
  // std::sort, which is not stable.
  std::sort(out.begin(), out.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return std::tuple(a->sortingOrder, a->gameObject()->GetInstanceID(), a->GetInstanceID()) <
           std::tuple(b->sortingOrder, b->gameObject()->GetInstanceID(), b->GetInstanceID());
  });
}

void SpriteRenderer::OnEnable() {
  Renderers().Add(this);
  EnsureDrawSystem();
}

void SpriteRenderer::OnDisable() {
  Renderers().Remove(this);
}

}  // namespace engine
