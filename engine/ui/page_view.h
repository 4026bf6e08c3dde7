#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_event.h"

namespace engine {

class GameObject;
class RectTransform;

// Pages side by side, each the size of the view's own rectangle, one shown at a time. A press
// on a UI target inside the view and a drag more horizontal than vertical scroll the pages; on
// release they snap to a whole page: the next or previous one after a quick swipe, else the page
// nearest to the view. The pages are the children of `content`, in sibling order.
class PageView final : public Behaviour {
 public:
  Handle<RectTransform> content;  // made as a child "Content" when the view wakes without one
  int startPage = 0;              // the page shown each time the view becomes active
  float snapDuration = 0.25f;     // seconds of the snap and of an animated GoToPage
  float swipeVelocity = 400;      // canvas units per second at release that turn a page
  float dragThreshold = 10;       // canvas units a press moves before it is a drag
  UIEvent<int> onPageChanged;     // the new current page

  int currentPage() const { return current_; }
  int pageCount() const;
  GameObject* page(int index) const;
  bool dragging() const { return dragging_; }
  // Whether a press from one screen point to another is (or was) a drag of this view.
  bool TakesGesture(Vec2 pressScreen, Vec2 releaseScreen) const;

  // Adds a page after the others (it keeps its local placement until laid out).
  void AddPage(GameObject* pageObject);
  // Takes a page out of the view and returns it, now a root object; nullptr for a bad index.
  GameObject* RemovePage(int index);
  std::vector<GameObject*> RemoveAllPages();
  // Sizes and places the pages and shows the current page (unless a drag or snap is running).
  void Relayout();
  // Makes a page current (clamped to the pages there are), sliding there or jumping.
  void GoToPage(int index, bool animate = true);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float pageWidth() const;
  float scroll() const;  // how far the content has moved left, canvas units
  void SetScroll(float x);
  void BeginPress();
  void Release();
  float ReleaseVelocity() const;

  struct Sample {
    double time;
    float x;  // canvas units
  };
  int current_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressScreen_;
  float pressScroll_ = 0;
  std::vector<Sample> samples_;
  Tween snap_;
};

}  // namespace engine
