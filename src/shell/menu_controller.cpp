/*
 * Opens windows and web pages on request and keeps the rate button in step with
 * _hasItBeenReviewed. OnEnable sets the button from the present value and the connection and then
 * subscribes; later changes reach OnHasItBeenReviewedChanged until OnDisable unsubscribes.
 */
#include "shell/menu_controller.h"

#include "engine/core/game_object.h"
#include "engine/platform/url_opener.h"
#include "foundation/optional_wiring.h"
#include "services/internet_connection_checker.h"

namespace lastpiece {
namespace {

// An unset handle, or one whose window is gone, yields null and the request does nothing.
void Activate(const engine::Handle<engine::GameObject>& window) {
  if (engine::GameObject* go = window.get()) go->SetActive(true);
}

// The browser gets only a plain http(s) address; anything else is logged and skipped there.
void OpenAddress(const engine::StringVariable* address) {
  engine::OpenUrl(ValueOf(address));
}

}  // namespace

void MenuController::OnEnable() {
  if (engine::GameObject* rate = _rateAndReviewButtonGO.get()) {
    rate->SetActive(!ValueOf(_hasItBeenReviewed) &&
                    InternetConnectionChecker::hasInternetConnection());
  }
  if (_hasItBeenReviewed) {
    // The listener is registered under this object as its owner, the same key OnDisable passes to
    // StopListening; with a different key the removal would not match.
    _hasItBeenReviewed->AddChangeListener([this](bool value) { OnHasItBeenReviewedChanged(value); },
                                          {this, lifetime()});
  }
}

void MenuController::OnDisable() {
  StopListening(_hasItBeenReviewed, this);
}

void MenuController::OpenTutorialWindow() {
  Activate(_tutorialWindowGO);
}

void MenuController::OpenStatisticsWindow() {
  Activate(_statisticsWindowGO);
}

void MenuController::OpenSelectLanguageWindow() {
  Activate(_selectLanguageWindowGO);
}

void MenuController::OpenDeleteSavedGamesWindow() {
  Activate(_deleteSavedGamesWindowGO);
}

void MenuController::OpenPrivacyPolicyPage() {
  OpenAddress(_privacyPolicyURL);
}

void MenuController::OpenTermsOfServicePage() {
  OpenAddress(_termsOfServiceURL);
}

void MenuController::OnHasItBeenReviewedChanged(bool value) {
  if (engine::GameObject* rate = _rateAndReviewButtonGO.get()) rate->SetActive(!value);
}

}  // namespace lastpiece
