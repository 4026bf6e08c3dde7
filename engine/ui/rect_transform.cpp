/*
 * Computes a UI rectangle from its anchors, pivot, size and offset, and keeps it in agreement with
 * the object's Transform. Position and rectangle reads go through Sync, which adopts an outside
 * move or writes the computed placement, so the cached fields are current only right after it has
 * run. Without a rectangle handed down, the parent is synced first, and so on upwards until a
 * Canvas or a parent without a RectTransform ends the climb.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

// In a parent from x -50 to 50, anchors 0 and 1 with a size delta of -20 give a width of 80. With
// pivot 0 and offset 10 the local x is -50 + 10 = -40, and the rectangle runs from 0 to 80.
RectTransform::Placement RectTransform::Place(const Rect& parentRect, Vec2 anchorMin,
                                              Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                                              Vec2 anchoredPosition) {
  const Vec2 lo{parentRect.x + anchorMin.x * parentRect.width,
                parentRect.y + anchorMin.y * parentRect.height};
  const Vec2 hi{parentRect.x + anchorMax.x * parentRect.width,
                parentRect.y + anchorMax.y * parentRect.height};
  const Vec2 size = (hi - lo) + sizeDelta;
  const Vec2 reference{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
  return {reference + anchoredPosition, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

Rect RectTransform::ParentRect() const {
  const GameObject* parent = gameObject()->parent();
  const RectTransform* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->rect() : Rect{};
}

void RectTransform::Sync(const Rect* parentRect) const {
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  // Under a Canvas the rectangle is centred on the pivot point whatever pivot_ holds, and x and y
  // set through the Transform are overwritten.
  if (const Canvas* canvas = GetComponent<Canvas>()) {
    const Vec2 size = canvas->size();
    const float s = canvas->scaleFactor();
    rect_ = {-size.x / 2, -size.y / 2, size.x, size.y};
    anchoredPosition_ = canvas->pixelSize() / 2;
    written_ = anchoredPosition_;
    hasWritten_ = true;
    t.SetLocalScale({s, s, 1});
    t.SetLocalPosition({written_.x, written_.y, local.z});
    return;
  }
  Placement p = Place(parentRect ? *parentRect : ParentRect(), anchorMin_, anchorMax_, pivot_,
                      sizeDelta_, anchoredPosition_);
  // On the first run nothing has been written yet, so the position the object came with is adopted
  // too. If the layout gives x 10 and the Transform is at 25, the anchored x grows by 15.
  if (!hasWritten_ || local.x != written_.x || local.y != written_.y) {
    // Moved through the Transform: the rectangle goes where the object now is.
    anchoredPosition_ += local.xy() - p.localPosition;
    p.localPosition = local.xy();
  }
  rect_ = p.rect;
  written_ = p.localPosition;
  hasWritten_ = true;
  if (local.x != written_.x || local.y != written_.y) {
    t.SetLocalPosition({written_.x, written_.y, local.z});
  }
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 v) {
  SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
  SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Takes in a pending outside move under the old anchors. Otherwise the second Sync would adopt
  // the old position and cancel the shift the new anchors should cause.
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  Sync();
}

void RectTransform::SetSizeDelta(Vec2 v) {
  Sync();
  sizeDelta_ = v;
  Sync();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  Sync();
  anchoredPosition_ = v;
  Sync();
}

Rect RectTransform::rect() const {
  Sync();
  return rect_;
}

Rect RectTransform::WorldRect() const {
  const Rect r = rect();
  const Transform& t = transform();
  const Vec2 corners[] = {
      t.TransformPoint({r.x, r.y, 0}).xy(),
      t.TransformPoint({r.x + r.width, r.y, 0}).xy(),
      t.TransformPoint({r.x, r.y + r.height, 0}).xy(),
      t.TransformPoint({r.x + r.width, r.y + r.height, 0}).xy(),
  };
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screen) const {
  Sync();
  return transform().InverseTransformPoint(Vec3(screen)).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Vec2 p = ScreenToLocalPoint(screen);
  return rect_.Contains(p);
}

}  // namespace engine
