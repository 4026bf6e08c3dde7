#include "engine/ui/page_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui_test {
namespace {

// A full-screen view (1080 x 1920 canvas units at scale 1) with three pages that each show a
// picture, so a press anywhere lands on a page.
class PageViewTest : public UiTest {
 protected:
  PageViewTest() {
    RectTransform* rt = Element("Pages", {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    view_ = rt->gameObject()->AddComponent<PageView>();
    view_->onPageChanged.AddListener([this](int page) { changes_.push_back(page); });
    for (int i = 0; i < 3; ++i) {
      GameObject* page = ImageElement(canvasObject_, "Page", {10, 10})->gameObject();
      view_->AddPage(page);
    }
  }

  float Scroll() const { return -view_->content->anchoredPosition().x; }

  // Press at `from`, move evenly to `to` over `frames` frames, stay there `holdFrames` frames,
  // release, then let the snap finish.
  void Drag(Vec2 from, Vec2 to, int frames, int holdFrames = 0) {
    runtime_.PointerDown(from);
    runtime_.Frame();
    for (int i = 1; i <= frames; ++i) {
      runtime_.PointerMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      runtime_.Frame();
    }
    runtime_.Frames(holdFrames);
    runtime_.PointerUp(to);
    runtime_.Frame();
    runtime_.Seconds(0.5f);
  }

  PageView* view_ = nullptr;
  std::vector<int> changes_;
};

TEST_F(PageViewTest, PagesStandSideBySideTheSizeOfTheView) {
  EXPECT_EQ(view_->pageCount(), 3);
  EXPECT_EQ(view_->currentPage(), 0);
  for (int i = 0; i < 3; ++i) {
    auto* rt = view_->page(i)->GetComponent<RectTransform>();
    ExpectRectNear(rt->WorldRect(), {1080.0f * static_cast<float>(i), 0, 1080, 1920});
  }
}

struct SnapCase {
  const char* name;
  int startPage;
  float dx;  // pointer travel in pixels (negative: to the left, towards the next page)
  int frames, holdFrames;
  int expectedPage;
};

TEST_F(PageViewTest, SnapsToAWholePageOnRelease) {
  // Slow drags (3 pixels a frame, then held still) snap to the nearest page; quick swipes
  // (50 pixels a frame) turn one page whatever the distance.
  const SnapCase cases[] = {
      {"slow, less than half to the left", 0, -300, 100, 10, 0},
      {"slow, more than half to the left", 0, -700, 234, 10, 1},
      {"slow, more than half to the right", 1, 700, 234, 10, 0},
      {"slow, less than half to the right", 1, 500, 167, 10, 1},
      {"swipe left", 0, -100, 2, 0, 1},
      {"swipe right", 2, 100, 2, 0, 1},
      {"swipe left on the last page", 2, -100, 2, 0, 2},
      {"swipe right on the first page", 0, 100, 2, 0, 0},
      {"quick drag then held still", 0, -300, 6, 10, 0},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    view_->GoToPage(c.startPage, false);
    changes_.clear();
    Drag({540, 960}, {540 + c.dx, 960}, c.frames, c.holdFrames);
    EXPECT_EQ(view_->currentPage(), c.expectedPage);
    EXPECT_NEAR(Scroll(), 1080.0f * static_cast<float>(c.expectedPage), 1e-2f);
    EXPECT_FALSE(view_->dragging());
    if (c.expectedPage != c.startPage) {
      EXPECT_EQ(changes_, std::vector<int>{c.expectedPage});
    } else {
      EXPECT_TRUE(changes_.empty());
    }
  }
}

TEST_F(PageViewTest, ContentFollowsThePointerWhileHeld) {
  runtime_.PointerDown({800, 960});
  runtime_.Frame();
  runtime_.PointerMove({600, 960});
  runtime_.Frame();
  EXPECT_TRUE(view_->dragging());
  EXPECT_NEAR(Scroll(), 200, 1e-3f);
  runtime_.PointerMove({900, 960});  // not past the first page
  runtime_.Frame();
  EXPECT_NEAR(Scroll(), 0, 1e-3f);
}

TEST_F(PageViewTest, GoToPageSlidesOrJumpsAndClamps) {
  view_->GoToPage(2);
  EXPECT_EQ(view_->currentPage(), 2);
  runtime_.Seconds(0.1f);
  EXPECT_GT(Scroll(), 0);
  EXPECT_LT(Scroll(), 2160);
  runtime_.Seconds(0.3f);
  EXPECT_NEAR(Scroll(), 2160, 1e-3f);

  view_->GoToPage(-4, false);
  EXPECT_EQ(view_->currentPage(), 0);
  EXPECT_NEAR(Scroll(), 0, 1e-3f);
  view_->GoToPage(9, false);
  EXPECT_EQ(view_->currentPage(), 2);
  view_->GoToPage(2, false);  // no change, no notification
  EXPECT_EQ(changes_, (std::vector<int>{2, 0, 2}));
}

TEST_F(PageViewTest, OpensAtTheStartPageWhenActivated) {
  view_->startPage = 2;
  view_->gameObject()->SetActive(false);
  view_->gameObject()->SetActive(true);
  EXPECT_EQ(view_->currentPage(), 2);
  EXPECT_NEAR(Scroll(), 2160, 1e-3f);

  view_->startPage = 3;  // one past the last page: the last one
  view_->gameObject()->SetActive(false);
  view_->gameObject()->SetActive(true);
  EXPECT_EQ(view_->currentPage(), 2);
}

TEST_F(PageViewTest, RemovingPagesHandsThemBackAndLaysOutTheRest) {
  GameObject* second = view_->page(1);
  GameObject* removed = view_->RemovePage(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->parent(), nullptr);
  EXPECT_EQ(view_->pageCount(), 2);
  EXPECT_EQ(view_->page(0), second);
  ExpectRectNear(second->GetComponent<RectTransform>()->WorldRect(), {0, 0, 1080, 1920});
  EXPECT_EQ(view_->RemovePage(5), nullptr);

  view_->GoToPage(1, false);
  const std::vector<GameObject*> rest = view_->RemoveAllPages();
  EXPECT_EQ(rest.size(), 2u);
  EXPECT_EQ(view_->pageCount(), 0);
  EXPECT_EQ(view_->currentPage(), 0);
  view_->GoToPage(1);  // nothing to go to
  EXPECT_EQ(view_->currentPage(), 0);
}

TEST_F(PageViewTest, ASwipeOverAButtonIsNotAClick) {
  GameObject* page = view_->page(0);
  UIImage* icon = ImageElement(page, "Icon", {400, 400});
  auto* button = icon->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });

  // A tap clicks.
  runtime_.PointerDown({540, 960});
  runtime_.Frame();
  runtime_.PointerUp({540, 960});
  runtime_.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view_->currentPage(), 0);

  // A drag that stays on the icon (it moves with the page) turns the page instead.
  Drag({700, 960}, {550, 960}, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(view_->currentPage(), 1);
}

}  // namespace
}  // namespace engine::ui_test
