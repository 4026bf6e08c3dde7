#include "engine/ui/ui_image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render2d/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UIImage::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
}

Rect UIImage::PictureRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
      r.width <= 0 || r.height <= 0) {
    return r;
  }
  const float aspect = sprite->rect.width / sprite->rect.height;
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
  quad.src = sprite ? sprite->rect : Rect{};
  if (fillMethod != FillMethod::None && fillAmount_ <= 0) return false;
  if (fillMethod == FillMethod::Horizontal) {
    local.width *= fillAmount_;
    quad.src.width *= fillAmount_;
  } else if (fillMethod == FillMethod::Radial360) {
    quad.radialFill = fillAmount_;
    quad.radialStartDeg = 0;
  }
  const ScreenBox box = ToScreen(*rt, local, screenHeight);
  quad.dst = box.dst;
  quad.rotationDeg = box.rotationDeg;
  quad.pivot = box.pivot;
  quad.texture = sprite ? sprite->texture : nullptr;
  quad.textureId = quad.texture ? quad.texture->id() : 0;
  quad.color = DrawnColor(groupAlpha);
  return quad.color.a > 0 && quad.dst.width > 0 && quad.dst.height > 0;
}

void UIImage::AppendTo(DrawList& list, float groupAlpha, float screenHeight) const {
  DrawQuad quad;
  if (MakeQuad(quad, groupAlpha, screenHeight)) list.items.push_back(std::move(quad));
}

}  // namespace engine
