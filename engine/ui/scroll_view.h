#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;
class RectTransform;

// A vertical list that scrolls: the active children of `content` are stacked from the top, each
// rowHeight tall and as wide as the view, `spacing` apart. A press on a UI target inside the
// view and a vertical drag scroll the list; on release it settles on the nearest row boundary.
// Nothing is clipped: a row shows only as far as it lies inside the view (its alpha is that
// fraction) and takes the pointer only when wholly inside, so at rest the rows shown are whole.
class ScrollView final : public Behaviour {
 public:
  Handle<RectTransform> content;  // made as a child "Content" when the view wakes without one
  float rowHeight = 100;
  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  float dragThreshold = 10;   // canvas units a press moves before it is a drag
  float snapDuration = 0.2f;  // seconds of the settling after a drag

  // How far the rows have moved up, canvas units, from 0 to maxScroll().
  float scroll() const { return scroll_; }
  float maxScroll() const;
  void ScrollTo(float y);
  bool dragging() const { return dragging_; }
  // Whether a press from one screen point to another is (or was) a drag of this view.
  bool TakesGesture(Vec2 pressScreen, Vec2 releaseScreen) const;
  // Places the rows and shows each as far as it is inside the view.
  void Relayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<GameObject*> Rows() const;
  float viewHeight() const;
  float pixelsPerUnit() const;
  void BeginPress();
  void Release();

  float scroll_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressScreen_;
  float pressScroll_ = 0;
  Tween snap_;
};

}  // namespace engine
