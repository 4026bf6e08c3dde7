#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render2d/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class UIImage;

// A horizontal value from 0 (left edge of its rectangle) to 1 (right edge). Pressing on it and
// dragging sets the value under the pointer; every change of the value, by the pointer or by
// SetValue, runs onValueChanged with the new value.
class Slider : public Behaviour, public IPointerHandler {
 public:
  bool interactable = true;
  UIEvent<float> onValueChanged;
  Handle<UIImage> fillImage;     // its fill amount shows the value
  Handle<RectTransform> handle;  // its horizontal anchors follow the value

  float value() const { return value_; }
  void SetValue(float v);               // clamped to 0..1
  void SetValueWithoutNotify(float v);  // the same, without running the listeners
  bool dragging() const { return dragging_; }
  // The value at a screen point: where it lies across the slider's rectangle.
  float ValueAt(Vec2 screen) const;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool CanDrag() const;
  void ShowValue();
  float value_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
