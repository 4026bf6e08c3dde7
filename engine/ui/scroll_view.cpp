/*
 * Turns a vertical drag into a scroll offset, and the offset into row positions and visibility.
 * Update starts a press, waits for the drag threshold, moves the content and lets Release settle
 * it on a row boundary. Drag, snap tween and ScrollTo write scroll_ and then call Relayout, which
 * clamps it. A new press, ScrollTo, enabling and disabling kill the tween, so it can't overwrite
 * their offset.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/press_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollView::Awake() {
  if (content) return;
  GameObject* go = GameObject::Create("Content", gameObject());
  content = go->AddComponent<RectTransform>();
}

std::vector<GameObject*> ScrollView::Rows() const {
  std::vector<GameObject*> rows;
  if (const RectTransform* c = content.get()) {
    for (GameObject* child : c->gameObject()->children()) {
      // Inactive rows are left out here, so they take no height and leave no gap.
      if (child->activeSelf() && !child->destroyed()) rows.push_back(child);
    }
  }
  return rows;
}

float ScrollView::viewHeight() const {
  const RectTransform* own = GetComponent<RectTransform>();
  return own ? own->rect().height : 0;
}

float ScrollView::pixelsPerUnit() const {
  // The floor keeps the pointer distances from being divided by zero when the view is scaled to
  // nothing.
  return std::max(std::fabs(transform().lossyScale().y), 1e-6f);
}

float ScrollView::maxScroll() const {
  const auto n = static_cast<float>(Rows().size());
  // Five rows of 100 with spacing 10 and no padding make 540; in a view 320 high that leaves 220
  // to scroll. An empty list counts no gaps instead of minus one.
  const float height = paddingTop + paddingBottom + n * rowHeight + std::max(n - 1, 0.0f) * spacing;
  return std::max(height - viewHeight(), 0.0f);
}

void ScrollView::ScrollTo(float y) {
  snap_.Kill();
  scroll_ = y;
  Relayout();
}

bool ScrollView::TakesGesture(Vec2 pressScreen, Vec2 releaseScreen) const {
  if (dragging_) return true;
  return std::fabs(releaseScreen.y - pressScreen.y) > dragThreshold * pixelsPerUnit();
}

void ScrollView::Relayout() {
  RectTransform* c = content.get();
  if (!c) return;
  // Clamped on each layout, since removing rows or enlarging the view can shrink the range under
  // the current offset.
  scroll_ = std::clamp(scroll_, 0.0f, maxScroll());
  const std::vector<GameObject*> rows = Rows();
  const float view = viewHeight();
  c->SetAnchors({0, 1}, {1, 1});
  c->SetPivot({0.5f, 1});
  c->SetSizeDelta({0, view});
  c->SetAnchoredPosition({0, scroll_});
  const float pitch = rowHeight + spacing;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float top = paddingTop + static_cast<float>(i) * pitch;
    if (RectTransform* rt = rows[i]->GetComponent<RectTransform>()) {
      rt->SetAnchors({0, 1}, {1, 1});
      rt->SetPivot({0.5f, 1});
      rt->SetSizeDelta({0, rowHeight});
      rt->SetAnchoredPosition({0, -top});
    }
    const float shownTop = std::max(top - scroll_, 0.0f);
    const float shownBottom = std::min(top - scroll_ + rowHeight, view);
    // A row 100 high with 30 above the view is 0.7 inside, so its alpha becomes 0.49. For a row
    // wholly outside the difference is negative and clamps to 0.
    const float inside =
        rowHeight > 0 ? std::clamp((shownBottom - shownTop) / rowHeight, 0.0f, 1.0f) : 0;
    CanvasGroup* group = rows[i]->GetComponent<CanvasGroup>();
    if (!group) group = rows[i]->AddComponent<CanvasGroup>();
    group->alpha = inside * inside;
    // The small tolerance lets a row count as whole despite rounding in the offset.
    group->blocksRaycasts = inside > 0.999f;
    group->interactable = group->blocksRaycasts;
  }
}

void ScrollView::OnEnable() {
  snap_.Kill();
  Relayout();
}

void ScrollView::OnDisable() {
  pressed_ = dragging_ = false;
  snap_.Kill();
}

void ScrollView::BeginPress() {
  const Vec2 pos = Input::pointerPosition();
  if (!PressLandsIn(gameObject(), pos)) return;
  pressed_ = true;
  dragging_ = false;
  pressScreen_ = pos;
  snap_.Kill();
  pressScroll_ = scroll_;
}

void ScrollView::Update() {
  if (!pressed_ && Input::pointerDown()) BeginPress();
  if (!pressed_) return;
  const Vec2 pos = Input::pointerPosition();
  // Pointer y grows upwards, and so does the scroll.
  const float dy = (pos.y - pressScreen_.y) / pixelsPerUnit();
  const float dx = (pos.x - pressScreen_.x) / pixelsPerUnit();
  // The vertical part must also be the larger one, so a mainly sideways move doesn't start a
  // scroll.
  if (!dragging_ && std::fabs(dy) > dragThreshold && std::fabs(dy) > std::fabs(dx)) {
    dragging_ = true;
  }
  if (dragging_) {
    scroll_ = pressScroll_ + dy;
    Relayout();
  }
  if (!Input::pointerHeld()) Release();
}

void ScrollView::Release() {
  pressed_ = false;
  if (!dragging_) return;
  dragging_ = false;
  const float pitch = rowHeight + spacing;
  // With a pitch of 110, an offset of 170 rounds to 2 rows, or 220. The clamp comes afterwards, so
  // a range ending at 200 stops there, off the boundary.
  float target = pitch > 0 ? std::round(scroll_ / pitch) * pitch : scroll_;
  target = std::clamp(target, 0.0f, maxScroll());
  snap_.Kill();
  if (snapDuration <= 0) {
    ScrollTo(target);
    return;
  }
  snap_ = TweenManager::Instance()
              .To<float>([this] { return scroll_; },
                         [this](float y) {
                           scroll_ = y;
                           Relayout();
                         },
                         target, snapDuration)
              .SetLink(lifetime());
}

}  // namespace engine
