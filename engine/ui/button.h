#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A clickable widget. A click (press and release over it) runs onClick's listeners in the
// order they were added, unless the button cannot be interacted with: not interactable
// itself, under a CanvasGroup that is not, or inactive. Its graphic shows the state as a tint.
class Button final : public Behaviour, public IPointerHandler {
 public:
  struct Tints {
    Color normal = Color::White();
    Color pressed = Color::FromRgb8(200, 200, 200);
    Color disabled = Color::FromRgb8(200, 200, 200, 128);
  };

  bool interactable = true;
  UIEvent<> onClick;
  Tints tints;
  Handle<Graphic> targetGraphic;  // the graphic on the same object when not set

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ShowState();
  bool pressed_ = false;
  Vec2 pressPosition_;
};

}  // namespace engine
