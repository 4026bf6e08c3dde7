#pragma once

#include <functional>
#include <string>

#include "engine/assets/game_event.h"
#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class UIText;
}  // namespace engine

namespace lastpiece {

// Shows the name of a held piece where the level header sits; the header gives way while it
// shows and comes back when the name is cleared.
class DisplayPieceNameController : public engine::Behaviour {
 public:
  // Screen data.
  engine::UIText* _pieceNameText = nullptr;  // the first label below it when not set
  engine::StringGameEvent* _displayPieceNameEvent = nullptr;
  engine::GameEvent* _showLevelInfoEvent = nullptr;
  engine::GameEvent* _hideLevelInfoEvent = nullptr;
  float _fadeDuraration = 0.5f;

  // A blank name (empty or only spaces) hides the label.
  void DisplayPieceName(const std::string& name);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeTo(float alpha, std::function<void()> onFaded = {});

  engine::CanvasGroup* _canvasGroup = nullptr;
  engine::Tween _fade;
};

}  // namespace lastpiece
