#pragma once

#include "engine/assets/game_event.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace lastpiece {

// Fits the game camera to the board area, lifts and widens the view shortly after a solve to
// make room for the level-completed screen, and puts it back when the next puzzle loads.
class CameraController : public engine::Behaviour {
 public:
  // Screen data.
  float _moveYPosWhenShowingGameCompletedScreen = 8;
  float _sizeChangeFactorWhenrShowingGameCompletedScreen = 8;  // added to the size
  float _moveDelay = 0.4f;
  float _moveDuration = 0.5f;
  engine::Handle<engine::SpriteRenderer> _viewArea;  // its bounds are the area to show
  engine::GameEvent* _levelCompletedEvent = nullptr;
  engine::GameEvent* _levelLoadedEvent = nullptr;

  // The orthographic size that shows the whole area: its height on a screen at least as wide
  // as the area, else enough height for its full width.
  static float FitOrthographicSize(float screenAspect, const engine::Rect& area);
  // The same on the current screen.
  static float FitOrthographicSize(const engine::Rect& area);

  void ChangeCameraToShowLevelCompletedScreen();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLevelCompleted();
  void ResetOrthographicSize();
  void ResetYPosition();

  engine::Handle<engine::Camera> _camera;
  float _originalYPos = 0;
  float _originalOrthographicSize = 0;
  engine::InvokeHandle _pendingMove;
  engine::Tween _moveTween;
  engine::Tween _sizeTween;
};

}  // namespace lastpiece
