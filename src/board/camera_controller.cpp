/*
 * Fits the view to an area on waking, then moves between that fitted view and a raised, wider one.
 * Awake stores the fitted size and the starting height, and both the lift and the resets are
 * computed from these two values, so repeated solves do not add up. A completed level schedules
 * the lift after a delay; a loaded level cancels it and restores both values.
 */
#include "board/camera_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render2d/camera.h"
#include "engine/render2d/screen.h"
#include "engine/render2d/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {

float CameraController::FitOrthographicSize(float screenAspect, const engine::Rect& area) {
  const float size = area.height * 0.5f;
  if (area.height <= 0 || screenAspect <= 0) return size;
  // The size is half the visible height. An area 8 wide and 10 high gives 5 and an aspect of 0.8;
  // a screen of aspect 0.5 needs 5 * (0.8 / 0.5) = 8, which shows 16 by 8 units.
  const float areaAspect = area.width / area.height;
  return screenAspect >= areaAspect ? size : size * (areaAspect / screenAspect);
}

float CameraController::FitOrthographicSize(const engine::Rect& area) {
  return FitOrthographicSize(static_cast<float>(engine::Screen::width()) /
                                 static_cast<float>(std::max(1, engine::Screen::height())),
                             area);
}

void CameraController::Awake() {
  _camera = GetComponent<engine::Camera>();
  // The desktop back end keeps the display awake while its window is open.
  _originalYPos = transform().position().y;
  if (engine::Camera* camera = _camera.get()) {
    if (engine::SpriteRenderer* area = _viewArea.get()) {
      camera->orthographicSize = FitOrthographicSize(area->bounds());
    }
    // Read after the fit, so that a reset returns to the fitted size and not to the one the scene
    // came with.
    _originalOrthographicSize = camera->orthographicSize;
  }
  Listen(
      _levelCompletedEvent, [this] { OnLevelCompleted(); }, this);
  Listen(
      _levelLoadedEvent,
      [this] {
        ResetOrthographicSize();
        ResetYPosition();
      },
      this);
}

void CameraController::OnDestroy() {
  StopListening(_levelCompletedEvent, this);
  StopListening(_levelLoadedEvent, this);
}

void CameraController::OnLevelCompleted() {
  _pendingMove = Invoke([this] { ChangeCameraToShowLevelCompletedScreen(); }, _moveDelay);
}

void CameraController::ChangeCameraToShowLevelCompletedScreen() {
  _moveTween = engine::TweenPositionY(
      transform(), _originalYPos + _moveYPosWhenShowingGameCompletedScreen, _moveDuration);
  // The tween's functions hold a handle and test it on each call, so they do nothing to a camera
  // that has gone.
  engine::Handle<engine::Camera> camera = _camera;
  _sizeTween =
      engine::TweenManager::Instance()
          .To<float>([camera] { return camera ? camera->orthographicSize : 0.0f; },
                     [camera](float size) {
                       if (camera) camera->orthographicSize = size;
                     },
                     _originalOrthographicSize + _sizeChangeFactorWhenrShowingGameCompletedScreen,
                     _moveDuration)
          .SetLink(lifetime());
}

// A load puts the view back at once, also when the lift has not finished or not begun.
void CameraController::ResetOrthographicSize() {
  // Cancelling covers a lift still waiting out _moveDelay; killing covers one under way, whose
  // next step would overwrite the size set below.
  CancelInvoke(_pendingMove);
  _sizeTween.Kill();
  if (engine::Camera* camera = _camera.get()) camera->orthographicSize = _originalOrthographicSize;
}

void CameraController::ResetYPosition() {
  CancelInvoke(_pendingMove);
  _moveTween.Kill();
  engine::Vec3 position = transform().position();
  position.y = _originalYPos;
  transform().SetPosition(position);
}

}  // namespace lastpiece
