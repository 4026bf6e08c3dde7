/*
 * Checks the "page / count" label and the two turn buttons beside a page view. SetUp wires a
 * counter row to an empty view, AddPages fills the view and runs a frame, and the tests click the
 * buttons and read the label after another frame. The label counts from 1, a button is hidden when
 * there is no page in its direction, and a single page hides both buttons and the label text.
 */
#include "shell/page_view_counter.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/game_ui/game_ui_fixture.h"

namespace lastpiece {
namespace {

using engine::GameObject;

class PageViewCounterTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* list = GameObject::Create("List", canvas);
    list->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    view = list->AddComponent<engine::PageView>();
    // The row stays inactive until the view, the text and both buttons are assigned, so the
    // counter is enabled with all its references in place.
    GameObject* row = GameObject::Create("Counter", canvas, false);
    counter = row->AddComponent<PageViewCounter>();
    counter->_pageView = view;
    counter->_counterText = GameObject::Create("Text", row)->AddComponent<engine::UIText>();
    previous = GameObject::Create("Previous", row)->AddComponent<engine::Button>();
    next = GameObject::Create("Next", row)->AddComponent<engine::Button>();
    counter->_previousButton = previous;
    counter->_nextButton = next;
    row->SetActive(true);
  }

  void AddPages(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* page = GameObject::Create("Page");
      page->AddComponent<engine::RectTransform>();
      view->AddPage(page);
    }
    // The counter gets a frame to bring its label and buttons in line with the new page count.
    rt.Frame();
  }
  std::string Text() const { return counter->_counterText->text; }

  engine::PageView* view = nullptr;
  PageViewCounter* counter = nullptr;
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;
};

TEST_F(PageViewCounterTest, ShowsThePageInFrontAndTurnsWithinThePages) {
  AddPages(3);
  EXPECT_EQ(Text(), "1 / 3");
  EXPECT_FALSE(previous->gameObject()->activeSelf());
  EXPECT_TRUE(next->gameObject()->activeSelf());
  next->onClick.Invoke();
  // Two clicks without a frame between them still move two pages, from 1 to 3, so a turn starts
  // from the view's present page and not from the label last drawn.
  next->onClick.Invoke();
  rt.Frame();
  EXPECT_EQ(Text(), "3 / 3");
  EXPECT_TRUE(previous->gameObject()->activeSelf());
  EXPECT_FALSE(next->gameObject()->activeSelf());
  // One step back afterwards must give page 2. Had the position run on past the end, a single step
  // would not bring it there.
  counter->Turn(5);  // past the end stays on the last page
  previous->onClick.Invoke();
  rt.Frame();
  EXPECT_EQ(Text(), "2 / 3");
}

TEST_F(PageViewCounterTest, ASinglePageShowsNeitherCountNorButtons) {
  AddPages(1);
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(previous->gameObject()->activeSelf());
  EXPECT_FALSE(next->gameObject()->activeSelf());
}

}  // namespace
}  // namespace lastpiece
