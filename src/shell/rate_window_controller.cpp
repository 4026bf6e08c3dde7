/*
 * Builds the row of stars, keeps the chosen rating and acts on the three buttons. Awake fills the
 * star list and connects the buttons; OnEnable and star clicks set the rating and redraw the row
 * through UpdateStars. Send and Never go through MarkReviewed before closing, while Late only
 * closes and leaves the reviewed flag as it was.
 */
#include "shell/rate_window_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "foundation/game_window_controller.h"
#include "foundation/optional_wiring.h"
#include "shell/rate_star.h"

namespace lastpiece {

void RateWindowController::Awake() {
  _gameWindowController = GetComponent<GameWindowController>();
  engine::Transform* content = _starsContentTransform.get();
  if (_rateStarTemplate && content) {
    for (int num = 1; num <= _totalStars; ++num) {
      engine::GameObject* copy = engine::Instantiate(*_rateStarTemplate, content);
      RateStar* star = copy->GetComponent<RateStar>();
      // Done before the copy is activated, so the star knows its window and number by the time it
      // shows.
      if (star) star->Configure(this, num);
      copy->SetActive(true);
      if (star) _rateStars.emplace_back(star);
    }
  }
  if (engine::Button* send = _sendButton.get()) send->onClick.AddListener([this] { Send(); });
  if (engine::Button* late = _lateButton.get()) late->onClick.AddListener([this] { Late(); });
  if (engine::Button* never = _neverButton.get()) never->onClick.AddListener([this] { Never(); });
}

void RateWindowController::OnEnable() {
  _currentRate = 1;
  UpdateStars();
}

void RateWindowController::SetRate(int rate) {
  _currentRate = rate;
  UpdateStars();
}

void RateWindowController::UpdateStars() {
  for (std::size_t i = 0; i < _rateStars.size(); ++i) {
    if (RateStar* star = _rateStars[i].get()) {
      // Index 0 holds star 1, so a rating of 3 lights indexes 0 to 2.
      star->set_enableStar(static_cast<int>(i) < _currentRate);
    }
  }
}

void RateWindowController::Send() {
  MarkReviewed();
  if (_currentRate < _minimumRatingToPublish) {
    if (engine::GameObject* popup = _thanksPopupGO.get()) popup->SetActive(true);
  } else {
    Raise(_requestInAppReviewEvent);
  }
  Close();
}

void RateWindowController::Late() {
  Close();
}

void RateWindowController::Never() {
  MarkReviewed();
  Close();
}

void RateWindowController::MarkReviewed() {
  // Set before the save event is raised, so that its listeners find the flag already up.
  SetValue(_hasItBeenReviewed, true);
  Raise(_saveGameSettingsEvent);
}

void RateWindowController::Close() {
  if (_gameWindowController) _gameWindowController->Close();
}

}  // namespace lastpiece
