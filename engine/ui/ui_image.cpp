/*
 * Builds the quad that draws an image. The picture is fitted into the layout rectangle, cut by the
 * fill and then converted to a screen box. AppendTo adds the quad to the list only when MakeQuad
 * reports that something would show.
 */
#include "engine/ui/ui_image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render2d/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The canvas's own scale: the root's, which the canvas sets to its scale factor.
float CanvasScale(const Transform& t) {
  const Transform* root = &t;
  while (root->parent() != nullptr) root = root->parent();
  return std::fabs(root->localScale().x);
}

}  // namespace

void UIImage::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
}

Rect UIImage::PictureRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  // A missing or empty sprite has no usable aspect, and an empty rectangle can't be fitted, so the
  // rectangle is returned as it is and no division by zero occurs.
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
      r.width <= 0 || r.height <= 0) {
    return r;
  }
  const float aspect = sprite->rect.width / sprite->rect.height;
  // A square sprite in a 200 by 100 rectangle compares 2 with 1, so its width becomes 100 and x
  // moves by 50 to centre it.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) / 2;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) / 2;
    r.height = h;
  }
  return r;
}

bool UIImage::MakeQuad(DrawQuad& quad, float groupAlpha, float screenHeight) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect local = PictureRect();
  // Made for the canvas's scale; the scale of objects under it (an animation) stretches it.
  const float steadyScale = sprite && sprite->rect.width > 0
                                ? local.width * CanvasScale(rt->transform()) / sprite->rect.width
                                : 1;
  Rect src = sprite ? sprite->rect : Rect{};
  if (fillMethod != FillMethod::None && fillAmount_ <= 0) return false;
  // Target and source shrink by the same fraction, so the picture is cut from the right and not
  // squeezed. A radial fill keeps both whole and passes the fraction on in the quad.
  if (fillMethod == FillMethod::Horizontal) {
    local.width *= fillAmount_;
    src.width *= fillAmount_;
  } else if (fillMethod == FillMethod::Radial360) {
    quad.radialFill = fillAmount_;
    quad.radialStartDeg = 0;
  }
  const ScreenBox box = ToScreen(*rt, local, screenHeight);
  quad.dst = box.dst;
  quad.rotationDeg = box.rotationDeg;
  quad.pivot = box.pivot;
  SetQuadPicture(quad, sprite ? sprite->texture : nullptr, src, steadyScale);
  quad.color = DrawnColor(groupAlpha);
  return quad.color.a > 0 && quad.dst.width > 0 && quad.dst.height > 0;
}

void UIImage::AppendTo(DrawList& list, float groupAlpha, float screenHeight) const {
  DrawQuad quad;
  if (MakeQuad(quad, groupAlpha, screenHeight)) list.items.push_back(std::move(quad));
}

}  // namespace engine
