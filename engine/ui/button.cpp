/*
 * Turns pointer events into clicks and keeps the target graphic's tint in step with the button's
 * state. Pointer down records the press position, up clears the pressed flag, and click runs the
 * listeners if the button is interactable and no enclosing page or scroll view claims the
 * movement. ShowState is the one place here that writes the tint.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

// A press that turned into a page swipe or a scroll is not a click.
bool SwipedAway(const GameObject* go, Vec2 from, Vec2 to) {
  // Climbs through all ancestors, since a scroll view may itself sit inside a page view.
  for (const GameObject* p = go->parent(); p; p = p->parent()) {
    for (const PageView* view : p->GetComponents<PageView>()) {
      if (view->isActiveAndEnabled() && view->TakesGesture(from, to)) return true;
    }
    for (const ScrollView* view : p->GetComponents<ScrollView>()) {
      if (view->isActiveAndEnabled() && view->TakesGesture(from, to)) return true;
    }
  }
  return false;
}

}  // namespace

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ShowState();
}

void Button::OnDisable() {
  pressed_ = false;
  ShowState();
}

void Button::LateUpdate() {
  // The public flag or a group above can change without an event reaching the button, so the tint
  // is recomputed each frame.
  ShowState();
}

void Button::ShowState() {
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  graphic->tint = !IsInteractable() ? tints.disabled : pressed_ ? tints.pressed : tints.normal;
}

void Button::OnPointerDown(const PointerEvent& e) {
  pressed_ = IsInteractable();
  pressPosition_ = e.screenPosition;
  ShowState();
}

void Button::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerClick(const PointerEvent& e) {
  if (!IsInteractable() || SwipedAway(gameObject(), pressPosition_, e.screenPosition)) return;
  onClick.Invoke();
}

}  // namespace engine
