/*
 * Shows one star as lit or unlit and reports its number when clicked. Configure ties the star to
 * its window and button; a click then runs SetStar, which calls the window's SetRate, and the
 * window answers through set_enableStar.
 */
#include "shell/rate_star.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/rate_window_controller.h"

namespace lastpiece {

void RateStar::Awake() {
  FindPictures();
}

// Fills only the handles that are still empty, so Awake and Configure can both call it, in either
// order, without replacing screen data.
void RateStar::FindPictures() {
  if (!_selectedStarGO) _selectedStarGO = gameObject()->FindChild(kSelectedName);
  if (!_notSelectedStarGO) _notSelectedStarGO = gameObject()->FindChild(kNotSelectedName);
}

void RateStar::Configure(RateWindowController* rateWindowController, int num) {
  _rateWindowController = rateWindowController;
  _starNum = num;
  FindPictures();
  if (!_button) _button = GetComponent<engine::Button>();
  engine::Button* button = _button.get();
  if (!button) return;
  // Present once, however often the star is configured.
  button->onClick.RemoveListener(_clickListener);
  _clickListener = button->onClick.AddListener([this] { SetStar(); });
}

void RateStar::SetStar() {
  if (RateWindowController* window = _rateWindowController.get()) window->SetRate(_starNum);
}

void RateStar::set_enableStar(bool value) {
  _enableStar = value;
  if (engine::GameObject* lit = _selectedStarGO.get()) lit->SetActive(value);
  if (engine::GameObject* unlit = _notSelectedStarGO.get()) unlit->SetActive(!value);
}

}  // namespace lastpiece
