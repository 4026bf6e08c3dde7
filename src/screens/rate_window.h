#pragma once

namespace engine {
class GameEvent;
class GameObject;
}  // namespace engine

namespace lastpiece {

class InAppReviewManager;
class RateWindowController;

struct RateWindow {
  engine::GameObject* window = nullptr;  // built inactive; activating it opens it
  engine::GameObject* thanksPopup = nullptr;
  RateWindowController* controller = nullptr;
  InAppReviewManager* reviewManager = nullptr;
};

// The rating window with its five stars and Send, Later and Never, the thank-you popup beside
// it (not inside, so it stays when the window closes) and the review manager that opens the
// window when the launch count says so, all under `windows`.
RateWindow BuildRateWindow(engine::GameObject* windows,
                           engine::GameEvent* closeAllOpenWindowsEvent);

}  // namespace lastpiece
