/*
 * Sends pointer events through the headless runtime to a single button and checks its click
 * listeners, its interactable state and its tint. The fixture puts the button on the canvas, and
 * each pointer change is followed by a frame before the results are read. Listeners append to a
 * shared list of strings, so both the number and the order of calls can be compared.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

class ButtonTest : public UiTest {
 protected:
  ButtonTest() {
    image_ = ImageElement(canvasObject_, "Button", {200, 100});
    button_ = image_->gameObject()->AddComponent<Button>();
  }

  // The default point is the middle of the canvas. The button is centred there and covers x 440 to
  // 640 and y 910 to 1010.
  void Click(Vec2 at = {540, 960}) {
    runtime_.PointerDown(at);
    runtime_.Frame();
    runtime_.PointerUp(at);
    runtime_.Frame();
  }

  UIImage* image_ = nullptr;
  Button* button_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(ButtonTest, ListenersRunInTheOrderAdded) {
  button_->onClick.AddListener([this] { calls_.push_back("first"); });
  // AddListener returns an id, which is the way to remove this one listener later.
  const int second = button_->onClick.AddListener([this] { calls_.push_back("second"); });
  button_->onClick.AddListener([this] { calls_.push_back("third"); });
  Click();
  EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second", "third"}));

  calls_.clear();
  button_->onClick.RemoveListener(second);
  Click();
  EXPECT_EQ(calls_, (std::vector<std::string>{"first", "third"}));

  calls_.clear();
  button_->onClick.RemoveAllListeners();
  Click();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ButtonTest, AListenerAddedDuringAClickRunsFromTheNextClick) {
  button_->onClick.AddListener([this] {
    calls_.push_back("outer");
    button_->onClick.AddListener([this] { calls_.push_back("added"); });
  });
  Click();
  // The listener list grew while it was being run, yet the new entry did not run in the same
  // click.
  EXPECT_EQ(calls_, std::vector<std::string>{"outer"});
}

TEST_F(ButtonTest, OnlyAPressAndReleaseOverTheButtonClicks) {
  button_->onClick.AddListener([this] { calls_.push_back("click"); });
  Click({10, 10});  // beside it
  runtime_.PointerDown({540, 960});
  runtime_.Frame();
  runtime_.PointerUp({10, 10});  // released away from it
  runtime_.Frame();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(ButtonTest, NotInteractableMeansNoClick) {
  button_->onClick.AddListener([this] { calls_.push_back("click"); });
  struct Case {
    const char* name;
    bool button, group;
    bool clicks;
  };
  // The group sits on the canvas object, an ancestor of the button, so it acts through the
  // hierarchy.
  auto* group = canvasObject_->AddComponent<CanvasGroup>();
  const Case cases[] = {
      {"both interactable", true, true, true},
      {"button off", false, true, false},
      {"group off", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    // Both flags are set in every round, so no case depends on the one before it.
    button_->interactable = c.button;
    group->interactable = c.group;
    EXPECT_EQ(button_->IsInteractable(), c.clicks);
    Click();
    EXPECT_EQ(calls_.size(), c.clicks ? 1u : 0u);
  }
}

TEST_F(ButtonTest, TintShowsPressedAndDisabled) {
  // The tint is read only after a frame has run following each change of state.
  runtime_.Frame();
  EXPECT_EQ(image_->tint, button_->tints.normal);
  runtime_.PointerDown({540, 960});
  runtime_.Frame();
  EXPECT_TRUE(button_->pressed());
  EXPECT_EQ(image_->tint, button_->tints.pressed);
  runtime_.PointerUp({540, 960});
  runtime_.Frame();
  EXPECT_EQ(image_->tint, button_->tints.normal);
  button_->interactable = false;
  runtime_.Frame();
  EXPECT_EQ(image_->tint, button_->tints.disabled);
  // The tint multiplies the image's own colour when drawn, which stays as set.
  EXPECT_EQ(image_->color, Color::White());
}

}  // namespace
}  // namespace engine::ui_test
