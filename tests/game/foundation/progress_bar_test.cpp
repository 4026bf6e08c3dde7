/*
 * Checks how a bar turns minimum, maximum and current value into the fill amount of an image,
 * clamped to 0 to 1, and into a percentage with a different formula. The setters update the image
 * at once; values written straight to the fields reach it at the next frame.
 */
#include "foundation/progress_bar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/headless/headless_runtime.h"
#include "engine/ui/ui_image.h"

namespace lastpiece {
namespace {

class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() {
    auto* go = engine::GameObject::Create("Bar");
    image = engine::GameObject::Create("Fill", go)->AddComponent<engine::UIImage>();
    bar = go->AddComponent<ProgressBar>();
    bar->fill = image;
  }

  engine::HeadlessRuntime rt;
  engine::UIImage* image = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, FillFollowsEveryAssignment) {
  bar->SetMinimum(0);
  bar->SetMaximum(100);
  bar->SetCurrent(25);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  // 150 of 100 would be a fill of 1.5 and -10 one of -0.1; both are clamped.
  bar->SetCurrent(150);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  bar->SetCurrent(-10);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST_F(ProgressBarTest, PercentIgnoresTheMinimumWhileTheFillDoesNot) {
  bar->SetMinimum(20);
  bar->SetMaximum(120);
  // The percentage is the current value over the length of the range, 70 / (120 - 20) = 0.7; the
  // fill first subtracts the minimum, (70 - 20) / 100 = 0.5.
  bar->SetCurrent(70);
  EXPECT_FLOAT_EQ(bar->GetPercent(), 0.7f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(bar->Minimum(), 20);
  EXPECT_FLOAT_EQ(bar->Maximum(), 120);
  EXPECT_FLOAT_EQ(bar->Current(), 70);
}

TEST_F(ProgressBarTest, EmptyRangeShowsAnEmptyBarNotANaN) {
  // Maximum minus minimum is 0 here, and dividing 0 by it would give NaN.
  for (float current : {0.0f, 5.0f, -5.0f}) {
    bar->SetMinimum(5);
    bar->SetMaximum(5);
    bar->SetCurrent(current);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "current " << current;
    EXPECT_FALSE(std::isnan(bar->GetPercent()));
    EXPECT_FLOAT_EQ(bar->GetPercent(), 0);
  }
}

TEST_F(ProgressBarTest, FirstFrameRefillsWithScreenDataAndTheColour) {
  // Direct writes skip the setters, so the 3 / 4 fill and the colour appear only after the frame.
  bar->_minimum = 0;
  bar->_maximum = 4;
  bar->_current = 3;
  bar->color = engine::Color(0.2f, 0.6f, 0.4f, 1);
  image->color = engine::Color::Black();
  rt.Frame();
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
  EXPECT_EQ(image->color, engine::Color(0.2f, 0.6f, 0.4f, 1));
}

TEST_F(ProgressBarTest, NoFillImageIsHarmless) {
  bar->fill = nullptr;
  bar->SetMaximum(10);
  bar->SetCurrent(5);
  EXPECT_FLOAT_EQ(bar->GetPercent(), 0.5f);
}

}  // namespace
}  // namespace lastpiece
