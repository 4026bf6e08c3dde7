/*
 * Drives a slider both through its setters and through simulated pointer input. The fixture wires
 * a track, a fill and a handle and records each change notification in values_, so the tests can
 * compare the value, the graphics and the number of calls. Pointer events take effect in the
 * following runtime frame, which is why one is run after each.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

// A slider 1000 units wide across the middle of the screen: x 40 is 0, x 1040 is 1.
class SliderTest : public UiTest {
 protected:
  SliderTest() {
    RectTransform* rt = Element("Slider", {1000, 100});
    rt->gameObject()->AddComponent<UIImage>();  // the track takes the pointer
    slider_ = rt->gameObject()->AddComponent<Slider>();
    fill_ = ImageElement(rt->gameObject(), "Fill", {1000, 100});
    fill_->fillMethod = UIImage::FillMethod::Horizontal;
    // The fill lies over the track; it is no raycast target, so presses reach the track beneath
    // it.
    fill_->raycastTarget = false;
    slider_->fillImage = fill_;
    handle_ = Element(rt->gameObject(), "Handle", {40, 100});
    // The handle spans the track's full height at one x. The slider moves only the x of both
    // anchors to the value, as the checks for (0.5, 0) and (0.5, 1) show.
    handle_->SetAnchors({0, 0}, {0, 1});
    handle_->SetSizeDelta({40, 0});
    slider_->handle = handle_;
    slider_->onValueChanged.AddListener([this](float v) { values_.push_back(v); });
  }

  Slider* slider_ = nullptr;
  UIImage* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  std::vector<float> values_;
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnChange) {
  slider_->SetValue(0.25f);
  slider_->SetValue(0.25f);  // no change, no call
  slider_->SetValue(7);
  slider_->SetValue(-1);
  EXPECT_EQ(values_, (std::vector<float>{0.25f, 1, 0}));
  slider_->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(slider_->value(), 0.5f);
  EXPECT_EQ(values_.size(), 3u);
  // The fill and the handle show the value in both cases.
  EXPECT_EQ(fill_->fillAmount(), 0.5f);
  EXPECT_EQ(handle_->anchorMin(), Vec2(0.5f, 0));
  EXPECT_EQ(handle_->anchorMax(), Vec2(0.5f, 1));
}

TEST_F(SliderTest, DraggingSetsTheValueUnderThePointer) {
  runtime_.PointerDown({290, 960});
  runtime_.Frame();
  EXPECT_TRUE(slider_->dragging());
  EXPECT_FLOAT_EQ(slider_->value(), 0.25f);
  runtime_.PointerMove({790, 900});  // off the track vertically still drags
  runtime_.Frame();
  EXPECT_FLOAT_EQ(slider_->value(), 0.75f);
  runtime_.PointerMove({2000, 960});
  runtime_.Frame();
  EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
  // The release also sets the value from its own position: (540 - 40) / 1000 = 0.5. That makes the
  // fourth notification after 0.25, 0.75 and the clamped 1.
  runtime_.PointerUp({540, 960});
  runtime_.Frame();
  EXPECT_FALSE(slider_->dragging());
  EXPECT_FLOAT_EQ(slider_->value(), 0.5f);
  runtime_.PointerMove({40, 960});  // no longer held
  runtime_.Frame();
  EXPECT_FLOAT_EQ(slider_->value(), 0.5f);
  ASSERT_EQ(values_.size(), 4u);
  EXPECT_FLOAT_EQ(values_[3], 0.5f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider_->interactable = false;
  runtime_.PointerDown({290, 960});
  runtime_.Frame();
  EXPECT_FALSE(slider_->dragging());
  EXPECT_EQ(slider_->value(), 0);
  EXPECT_TRUE(values_.empty());
}

}  // namespace
}  // namespace engine::ui_test
