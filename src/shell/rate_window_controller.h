#pragma once

#include <memory>
#include <vector>

#include "engine/assets/game_event.h"
#include "engine/assets/variable.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace lastpiece {

class GameWindowController;
class RateStar;

// The rating window: a row of stars and Send, Late and Never. A high rating sent leads to the
// store's review, a lower one to a thank-you popup; Send and Never end all further prompts.
class RateWindowController : public engine::Behaviour {
 public:
  // Screen data.
  engine::Handle<engine::Button> _sendButton;
  engine::Handle<engine::Button> _lateButton;
  engine::Handle<engine::Button> _neverButton;
  engine::Handle<engine::Transform> _starsContentTransform;
  std::shared_ptr<const engine::Template> _rateStarTemplate;  // an inactive star
  int _totalStars = 5;
  int _minimumRatingToPublish = 4;
  engine::Handle<engine::GameObject> _thanksPopupGO;  // outside this window, so it outlives it
  engine::BoolVariable* _hasItBeenReviewed = nullptr;
  engine::GameEvent* _requestInAppReviewEvent = nullptr;
  engine::GameEvent* _saveGameSettingsEvent = nullptr;

  void SetRate(int rate);
  void UpdateStars();
  void Send();
  void Late();
  void Never();

  int currentRate() const { return _currentRate; }
  const std::vector<engine::Handle<RateStar>>& rateStars() const { return _rateStars; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void MarkReviewed();
  void Close();

  int _currentRate = 1;
  GameWindowController* _gameWindowController = nullptr;
  std::vector<engine::Handle<RateStar>> _rateStars;
};

}  // namespace lastpiece
