#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The layout rectangle of a UI object, in canvas units, placed inside its parent's rectangle.
// The anchors are fractions of the parent rectangle; the pivot is the fraction of this
// rectangle that sits at anchoredPosition from the anchor reference point.
//
// The object's Transform carries the result: its local position is the pivot relative to the
// parent's pivot, so world positions of UI objects are screen pixels (bottom-left origin, y up)
// under a Canvas. Moving the Transform directly (a position tween, a re-parent keeping world
// placement) moves the rectangle too: the anchored position follows on the next read.
class RectTransform final : public Behaviour {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 anchoredPosition() const;
  // Each setter keeps the other values (so changing the anchors moves the rectangle).
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetAnchoredPosition(Vec2 v);

  // Relative to the own pivot, in canvas units.
  Rect rect() const;
  // Bounding box in screen pixels (bottom-left origin), rotation and scale included.
  Rect WorldRect() const;
  // A screen point in the rectangle's own units, relative to its pivot.
  Vec2 ScreenToLocalPoint(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // Brings the Transform in line with the rectangle after a parent changed size.
  void Refresh() const { Sync(); }
  // The same for a layout pass that has just brought the parent in line and hands its
  // rectangle down, so no object walks up its parents again; returns the own rectangle.
  Rect RefreshIn(const Rect& parentRect) const {
    Sync(&parentRect);
    return rect_;
  }

  struct Placement {
    Vec2 localPosition;  // pivot relative to the parent's pivot
    Rect rect;           // relative to the own pivot
  };
  // The layout rule itself; parentRect is relative to the parent's pivot.
  static Placement Place(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                         Vec2 sizeDelta, Vec2 anchoredPosition);

 private:
  Rect ParentRect() const;
  // Adopts a move made through the Transform, then writes the placement into it. A Canvas on
  // the same object decides the placement instead. Without parentRect it is looked up.
  void Sync(const Rect* parentRect = nullptr) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchoredPosition_;
  mutable Vec2 written_;  // the local position last written, to notice outside moves
  mutable bool hasWritten_ = false;
  mutable Rect rect_;
};

}  // namespace engine
