#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine::ui_test {

// A headless engine with one canvas; elements are made under it in canvas units.
class UiTest : public ::testing::Test {
 protected:
  explicit UiTest(int width = 1080, int height = 1920) : runtime_(1.0f / 60, width, height) {
    canvasObject_ = GameObject::Create("Canvas");
    canvas_ = canvasObject_->AddComponent<Canvas>();
  }

  // A centre-anchored element of the given size at an anchored position.
  static RectTransform* Element(GameObject* parent, const std::string& name, Vec2 size,
                                Vec2 position = {}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  RectTransform* Element(const std::string& name, Vec2 size, Vec2 position = {}) {
    return Element(canvasObject_, name, size, position);
  }
  // An element with an image on it, so it is a pointer target.
  UIImage* ImageElement(GameObject* parent, const std::string& name, Vec2 size,
                        Vec2 position = {}) {
    return Element(parent, name, size, position)->gameObject()->AddComponent<UIImage>();
  }

  HeadlessRuntime runtime_;
  GameObject* canvasObject_ = nullptr;
  Canvas* canvas_ = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::ui_test
