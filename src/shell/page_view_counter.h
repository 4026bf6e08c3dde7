#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class PageView;
class UIText;
}  // namespace engine

namespace lastpiece {

// Shows which page of a page view is in front ("2 / 4") and turns it with a previous and a
// next button, so the pages can be turned without a swipe.
class PageViewCounter : public engine::Behaviour {
 public:
  // Screen data.
  engine::Handle<engine::PageView> _pageView;
  engine::Handle<engine::UIText> _counterText;
  engine::Handle<engine::Button> _previousButton;
  engine::Handle<engine::Button> _nextButton;

  void Turn(int pages);

 protected:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace lastpiece
