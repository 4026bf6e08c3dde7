/*
 * Shows one page at a time from a row of children under `content` and lets the user drag between
 * them. Update follows a press: BeginPress stores where it started, enough sideways movement turns
 * it into a drag that sets the scroll, and Release picks a page by speed or position for GoToPage
 * to snap to. Scroll is the negated x of the content, so page i is in view at i times the page
 * width.
 */
#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/press_target.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Only this last stretch of movement sets the release speed, so a pointer that rests before
// lifting does not count as a swipe.
constexpr double kVelocityWindowSeconds = 0.1;

}  // namespace

void PageView::Awake() {
  if (content) return;
  GameObject* go = GameObject::Create("Content", gameObject());
  content = go->AddComponent<RectTransform>();
}

int PageView::pageCount() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  int n = 0;
  // Destroyed children can still be listed; page() skips them too, so that indices and count
  // agree.
  for (const GameObject* child : c->gameObject()->children()) n += child->destroyed() ? 0 : 1;
  return n;
}

GameObject* PageView::page(int index) const {
  const RectTransform* c = content.get();
  if (!c || index < 0) return nullptr;
  for (GameObject* child : c->gameObject()->children()) {
    if (child->destroyed()) continue;
    if (index-- == 0) return child;
  }
  return nullptr;
}

float PageView::pageWidth() const {
  const RectTransform* own = GetComponent<RectTransform>();
  return own ? own->rect().width : 0;
}

float PageView::scroll() const {
  const RectTransform* c = content.get();
  return c ? -c->anchoredPosition().x : 0;
}

void PageView::SetScroll(float x) {
  if (RectTransform* c = content.get()) c->SetAnchoredPosition({-x, 0});
}

bool PageView::TakesGesture(Vec2 pressScreen, Vec2 releaseScreen) const {
  // A drag under way counts even if the pointer has come back to where it was pressed.
  if (dragging_) return true;
  const float pixelsPerUnit = std::fabs(transform().lossyScale().x);
  const float dx = std::fabs(releaseScreen.x - pressScreen.x);
  // The threshold is in canvas units and the distance in pixels: 20 units at scale 0.5 are passed
  // beyond 10 pixels.
  return dx > dragThreshold * (pixelsPerUnit > 0 ? pixelsPerUnit : 1);
}

void PageView::AddPage(GameObject* pageObject) {
  RectTransform* c = content.get();
  if (!pageObject || !c) return;
  pageObject->SetParent(c->gameObject(), false);
  Relayout();
}

GameObject* PageView::RemovePage(int index) {
  GameObject* p = page(index);
  if (!p) return nullptr;
  p->SetParent(nullptr, true);
  // Keeps the same page in view when an earlier one goes: from page 3, removing page 1 makes it
  // page 2. If the current page itself goes, the next one takes its index, or Relayout clamps to
  // the last.
  if (index < current_) --current_;
  Relayout();
  return p;
}

std::vector<GameObject*> PageView::RemoveAllPages() {
  std::vector<GameObject*> removed;
  // Detaching a page shifts the others down, so index 0 is asked for until nothing is left.
  for (GameObject* p = page(0); p; p = page(0)) {
    p->SetParent(nullptr, true);
    removed.push_back(p);
  }
  current_ = 0;
  Relayout();
  return removed;
}

void PageView::Relayout() {
  RectTransform* c = content.get();
  const RectTransform* own = GetComponent<RectTransform>();
  if (!c || !own) return;
  const Rect view = own->rect();
  const int n = pageCount();
  c->SetAnchors({0, 0.5f}, {0, 0.5f});
  // With the pivot and anchors on the left edge, an anchored x of 0 puts the first page exactly in
  // view.
  c->SetPivot({0, 0.5f});
  c->SetSizeDelta({view.width * static_cast<float>(n), view.height});
  for (int i = 0; i < n; ++i) {
    RectTransform* rt = page(i)->GetComponent<RectTransform>();
    if (!rt) continue;
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({view.width, view.height});
    // Page pivots are centred, hence the half: page 1 at width 1080 lies at 1620.
    rt->SetAnchoredPosition({(static_cast<float>(i) + 0.5f) * view.width, 0});
  }
  // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs ordered
  // bounds.
  current_ = std::clamp(current_, 0, std::max(n - 1, 0));
  // A press or a running snap is in charge of the scroll, and writing it here would make the
  // content jump.
  if (!pressed_ && !snap_.IsActive()) SetScroll(static_cast<float>(current_) * view.width);
}

void PageView::GoToPage(int index, bool animate) {
  const int n = pageCount();
  if (n == 0) return;
  index = std::clamp(index, 0, n - 1);
  const bool changed = index != current_;
  // Changes before the snap has run, so listeners hear of the new page as the movement starts.
  // Going to the page already current still scrolls back to it but sends no event.
  current_ = index;
  snap_.Kill();
  const float target = static_cast<float>(index) * pageWidth();
  if (animate && snapDuration > 0) {
    // The lambdas hold `this`; the link stops the tween from calling them after that lifetime has
    // ended.
    snap_ = TweenManager::Instance()
                .To<float>([this] { return scroll(); }, [this](float x) { SetScroll(x); }, target,
                           snapDuration)
                .SetLink(lifetime());
  } else {
    SetScroll(target);
  }
  if (changed) onPageChanged.Invoke(current_);
}

void PageView::OnEnable() {
  // May be out of range, as Relayout clamps it. The snap is killed before that call because
  // Relayout leaves the scroll alone while one is active.
  current_ = startPage;
  snap_.Kill();
  Relayout();
}

void PageView::OnDisable() {
  pressed_ = dragging_ = false;
  snap_.Kill();
  SetScroll(static_cast<float>(current_) * pageWidth());
}

void PageView::BeginPress() {
  const Vec2 pos = Input::pointerPosition();
  if (!PressLandsIn(gameObject(), pos)) return;
  pressed_ = true;
  dragging_ = false;
  pressScreen_ = pos;
  snap_.Kill();
  // Read after the snap is killed, so a drag continues from where the content stands.
  pressScroll_ = scroll();
  samples_.clear();
}

void PageView::Update() {
  if (!pressed_ && Input::pointerDown()) BeginPress();
  if (!pressed_) return;
  // The lower limit keeps the divisions below finite when the scale is zero.
  const float pixelsPerUnit = std::max(std::fabs(transform().lossyScale().x), 1e-6f);
  const Vec2 pos = Input::pointerPosition();
  const float dx = (pos.x - pressScreen_.x) / pixelsPerUnit;
  const float dy = (pos.y - pressScreen_.y) / pixelsPerUnit;
  // A mostly vertical drag belongs to a list scrolled inside a page.
  if (!dragging_ && std::fabs(dx) > dragThreshold && std::fabs(dx) >= std::fabs(dy)) {
    dragging_ = true;
  }
  if (dragging_) {
    const float last = std::max(static_cast<float>(pageCount() - 1), 0.0f) * pageWidth();
    // Dragging left makes dx negative and raises the scroll: from 1080, a dx of -200 gives 1280.
    // The clamp stops the content at the first and last page.
    SetScroll(std::clamp(pressScroll_ - dx, 0.0f, last));
  }
  const double now = Time::unscaledTimeAsDouble();
  samples_.push_back({now, pos.x / pixelsPerUnit});
  std::erase_if(samples_, [now](const Sample& s) { return s.time < now - kVelocityWindowSeconds; });
  // Comes last, so the movement and sample of the release frame still count.
  if (!Input::pointerHeld()) Release();
}

float PageView::ReleaseVelocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& first = samples_.front();
  const Sample& last = samples_.back();
  const double dt = last.time - first.time;
  // Samples that share one time stamp give no speed instead of a division by zero.
  return dt > 0 ? static_cast<float>((last.x - first.x) / dt) : 0;
}

void PageView::Release() {
  pressed_ = false;
  if (!dragging_) return;
  dragging_ = false;
  const float v = ReleaseVelocity();
  const float w = pageWidth();
  int target = current_;
  if (std::fabs(v) >= swipeVelocity) {
    // A fast swipe moves one page from the current one however short it was; leftward speed is
    // negative and leads to the next. GoToPage clamps a step past either end.
    target = current_ + (v < 0 ? 1 : -1);
  } else if (w > 0) {
    // A slow release settles on the nearest page: scroll 1700 at width 1080 is 1.57, which rounds
    // to 2.
    target = static_cast<int>(std::lround(scroll() / w));
  }
  GoToPage(target, true);
}

}  // namespace engine
