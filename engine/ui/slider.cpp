/*
 * Maps a pointer position to a value and shows it through the fill image and the handle. A press
 * starts a drag, Update follows the pointer while dragging stays allowed, and pointer up takes a
 * last value.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  // NaN is unequal even to itself, so once stored it would make each later SetValue look like a
  // change.
  value_ = std::isnan(v) ? 0 : Clamp01(v);
  ShowValue();
}

void Slider::ShowValue() {
  if (UIImage* fill = fillImage.get()) fill->SetFillAmount(value_);
  if (RectTransform* h = handle.get()) {
    h->SetAnchors({value_, h->anchorMin().y}, {value_, h->anchorMax().y});
  }
}

float Slider::ValueAt(Vec2 screen) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return value_;
  const Rect r = rt->rect();
  if (r.width <= 0) return value_;
  // r.x is the left edge relative to the pivot: with width 200 and r.x -100, a local x of 50 gives
  // 150 / 200 = 0.75.
  return Clamp01((rt->ScreenToLocalPoint(screen).x - r.x) / r.width);
}

bool Slider::CanDrag() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Slider::OnEnable() {
  ShowValue();
}

void Slider::OnDisable() {
  dragging_ = false;
}

void Slider::OnPointerDown(const PointerEvent& e) {
  if (!CanDrag()) return;
  dragging_ = true;
  SetValue(ValueAt(e.screenPosition));
}

void Slider::OnPointerUp(const PointerEvent& e) {
  if (!dragging_) return;
  dragging_ = false;
  if (CanDrag()) SetValue(ValueAt(e.screenPosition));
}

void Slider::Update() {
  if (!dragging_) return;
  if (!CanDrag()) {
    dragging_ = false;
    return;
  }
  SetValue(ValueAt(Input::pointerPosition()));
}

}  // namespace engine
