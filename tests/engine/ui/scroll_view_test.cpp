#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/page_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

// A view 1000 units high (canvas scale 1) with ten rows of 200 and 50 between them, each row a
// picture with a button, so a press anywhere on a row lands in the view.
class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    RectTransform* rt = Element("List", {1000, 1000});
    view_ = rt->gameObject()->AddComponent<ScrollView>();
    view_->rowHeight = 200;
    view_->spacing = 50;
    for (int i = 0; i < 10; ++i) {
      UIImage* row = ImageElement(view_->content->gameObject(), "Row", {10, 10});
      auto* button = row->gameObject()->AddComponent<Button>();
      button->onClick.AddListener([this, i] { clicks_.push_back(i); });
      rows_.push_back(row->gameObject());
    }
    runtime_.Frame();
  }

  void Drag(Vec2 from, Vec2 to, int frames) {
    runtime_.PointerDown(from);
    runtime_.Frame();
    for (int i = 1; i <= frames; ++i) {
      runtime_.PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      runtime_.Frame();
    }
    runtime_.PointerUp(to);
    runtime_.Frame();
    runtime_.Seconds(0.5f);
  }
  void Tap(Vec2 at) {
    runtime_.PointerDown(at);
    runtime_.Frame();
    runtime_.PointerUp(at);
    runtime_.Frame();
  }
  float Alpha(int row) const {
    return rows_[static_cast<std::size_t>(row)]->GetComponent<CanvasGroup>()->alpha;
  }

  ScrollView* view_ = nullptr;
  std::vector<GameObject*> rows_;
  std::vector<int> clicks_;
};

TEST_F(ScrollViewTest, RowsStackFromTheTopAndOnlyWholeRowsShow) {
  // The view spans y 460..1460 on the screen (bottom-left origin).
  for (int i = 0; i < 4; ++i) {
    ExpectRectNear(rows_[static_cast<std::size_t>(i)]->GetComponent<RectTransform>()->WorldRect(),
                   {40, 1460 - 200 - 250.0f * static_cast<float>(i), 1000, 200});
  }
  EXPECT_FLOAT_EQ(Alpha(3), 1);
  // The fifth row starts at 1000: outside.
  EXPECT_FLOAT_EQ(Alpha(4), 0);
  EXPECT_FLOAT_EQ(view_->maxScroll(), 10 * 200 + 9 * 50 - 1000);
}

TEST_F(ScrollViewTest, ADragScrollsSettlesOnARowAndStaysInRange) {
  Drag({540, 900}, {540, 1240}, 20);  // up by 340
  EXPECT_FLOAT_EQ(view_->scroll(), 250);
  EXPECT_FLOAT_EQ(Alpha(0), 0);
  EXPECT_FLOAT_EQ(Alpha(1), 1);
  Drag({540, 600}, {540, 1400}, 20);
  Drag({540, 600}, {540, 1400}, 20);
  EXPECT_FLOAT_EQ(view_->scroll(), view_->maxScroll());
  Drag({540, 1400}, {540, 500}, 10);
  Drag({540, 1400}, {540, 500}, 10);
  EXPECT_FLOAT_EQ(view_->scroll(), 0);
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(ScrollViewTest, ATapClicksTheRowAndARowHalfOutTakesNoPointer) {
  Tap({540, 1360});
  EXPECT_EQ(clicks_, (std::vector<int>{0}));
  view_->ScrollTo(100);
  EXPECT_GT(Alpha(0), 0);
  EXPECT_LT(Alpha(0), 1);
  Tap({540, 1440});
  EXPECT_EQ(clicks_, (std::vector<int>{0}));
}

TEST_F(ScrollViewTest, AHorizontalDragDoesNotScroll) {
  Drag({300, 900}, {900, 960}, 20);
  EXPECT_FLOAT_EQ(view_->scroll(), 0);
}

// A list inside a page of a page view: a vertical drag scrolls the list and leaves the page.
TEST_F(ScrollViewTest, InsideAPageAVerticalDragScrollsOnlyTheList) {
  RectTransform* pagesRect = Element("Pages", {0, 0});
  pagesRect->SetAnchors({0, 0}, {1, 1});
  auto* pages = pagesRect->gameObject()->AddComponent<PageView>();
  for (int i = 0; i < 2; ++i) {
    GameObject* page = ImageElement(canvasObject_, "Page", {10, 10})->gameObject();
    pages->AddPage(page);
  }
  view_->gameObject()->SetParent(pages->page(0), false);
  runtime_.Frame();
  Drag({540, 900}, {600, 1150}, 20);  // up 250, a little to the right
  EXPECT_EQ(pages->currentPage(), 0);
  EXPECT_FLOAT_EQ(pages->content->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(view_->scroll(), 250);
}

}  // namespace
}  // namespace engine::ui_test
