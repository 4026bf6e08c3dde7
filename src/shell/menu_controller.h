#pragma once

#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lastpiece {

// The start screen's menu: opens the side windows and the two web pages, and shows the rate
// button only to a player who has not answered the rating window yet.
class MenuController : public engine::Behaviour {
 public:
  // Screen data.
  engine::Handle<engine::GameObject> _tutorialWindowGO;
  engine::Handle<engine::GameObject> _statisticsWindowGO;
  engine::Handle<engine::GameObject> _selectLanguageWindowGO;
  engine::Handle<engine::GameObject> _deleteSavedGamesWindowGO;
  engine::Handle<engine::GameObject> _rateAndReviewButtonGO;
  engine::BoolVariable* _hasItBeenReviewed = nullptr;
  engine::StringVariable* _privacyPolicyURL = nullptr;
  engine::StringVariable* _termsOfServiceURL = nullptr;

  void OpenTutorialWindow();
  void OpenStatisticsWindow();
  void OpenSelectLanguageWindow();
  void OpenDeleteSavedGamesWindow();
  void OpenPrivacyPolicyPage();
  void OpenTermsOfServicePage();
  void OnHasItBeenReviewedChanged(bool value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace lastpiece
