/*
 * Swaps the level header for a piece name and back. Fades in both directions go through the single
 * tween in _fade, so a new name replaces a fade still running, and the old text stays in place
 * until a fade-out has finished.
 */
#include "game_ui/display_piece_name_controller.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_tweens.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

// True for empty text as well. The unsigned char parameter matters: std::isspace is undefined for
// most negative char values.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void DisplayPieceNameController::Start() {
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (_canvasGroup) _canvasGroup->alpha = 0;
  if (!_pieceNameText) _pieceNameText = gameObject()->GetComponentInChildren<engine::UIText>(true);
  if (_pieceNameText) _pieceNameText->text.clear();
  Listen(_displayPieceNameEvent, [this](std::string& name) { DisplayPieceName(name); },
         {this, lifetime()});
}

void DisplayPieceNameController::OnDestroy() {
  _fade.Kill();  // its end would write into this component
  StopListening(_displayPieceNameEvent, this);
}

void DisplayPieceNameController::DisplayPieceName(const std::string& name) {
  if (!_pieceNameText) return;
  if (IsBlank(name)) {
    Raise(_showLevelInfoEvent);
    // Cleared once hidden; a name arriving meanwhile kills this fade and keeps its text.
    FadeTo(0, [this] { _pieceNameText->text.clear(); });
  } else {
    Raise(_hideLevelInfoEvent);
    _pieceNameText->text = name;
    FadeTo(1);
  }
}

// Without a canvas group there is nothing to fade, so the callback runs at once and the text is
// still cleared.
void DisplayPieceNameController::FadeTo(float alpha, std::function<void()> onFaded) {
  _fade.Kill();
  if (!_canvasGroup) {
    if (onFaded) onFaded();
    return;
  }
  _fade = engine::TweenAlpha(*_canvasGroup, alpha, _fadeDuraration);
  if (onFaded) _fade.OnComplete(std::move(onFaded));
}

}  // namespace lastpiece
