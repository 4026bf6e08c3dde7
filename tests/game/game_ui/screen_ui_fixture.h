#pragma once

#include <string>

#include "engine/localization/localization_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game_ui_fixture.h"

namespace lastpiece::testing {

// Built screen UI on the shipped content, clicked through the pointer as a player would.
class ScreenUiTest : public GameUiTest {
 protected:
  void SetUp() override { engine::LocalizationSettings::Reset(); }
  void TearDown() override {
    GameUiTest::TearDown();
    engine::LocalizationSettings::Reset();
  }

  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return root->FindInHierarchy(name);
  }
  static engine::Button* ButtonIn(engine::GameObject* root, const std::string& name) {
    engine::GameObject* go = Find(root, name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }

  // Press and release over the middle of the button.
  void Click(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    const engine::Rect r = button->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    rt.PointerDown(middle);
    rt.Frame();
    rt.PointerUp(middle);
    rt.Frame();
  }
};

}  // namespace lastpiece::testing
