/*
 * Polls the page view in LateUpdate and refreshes the label and both buttons from it, so a page
 * turned by other means shows up without an event. A button click goes to Turn, which only moves
 * the view and leaves the display to a later LateUpdate.
 */
#include "shell/page_view_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/ui_text.h"

namespace lastpiece {

void PageViewCounter::Awake() {
  engine::Handle<PageViewCounter> self(this);
  if (engine::Button* previous = _previousButton.get()) {
    previous->onClick.AddListener([self] {
      if (PageViewCounter* c = self.get()) c->Turn(-1);
    });
  }
  if (engine::Button* next = _nextButton.get()) {
    next->onClick.AddListener([self] {
      if (PageViewCounter* c = self.get()) c->Turn(1);
    });
  }
}

void PageViewCounter::Turn(int pages) {
  if (engine::PageView* view = _pageView.get()) view->GoToPage(view->currentPage() + pages);
}

void PageViewCounter::LateUpdate() {
  const engine::PageView* view = _pageView.get();
  // A missing view counts as zero pages, which clears the label and hides both buttons, just as a
  // single page does.
  const int count = view ? view->pageCount() : 0;
  const int current = view ? view->currentPage() : 0;
  if (engine::UIText* text = _counterText.get()) {
    text->text = count > 1 ? std::to_string(current + 1) + " / " + std::to_string(count) : "";
  }
  if (engine::Button* previous = _previousButton.get()) {
    previous->gameObject()->SetActive(count > 1 && current > 0);
  }
  if (engine::Button* next = _nextButton.get()) {
    next->gameObject()->SetActive(count > 1 && current < count - 1);
  }
}

}  // namespace lastpiece
