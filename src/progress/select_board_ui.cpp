/*
 * Fills a container with one entry per board theme, each made from a shared template and given its
 * theme's guid.
 */
#include "progress/select_board_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "progress/chess_board_button_ui.h"
#include "puzzle/chess_board_theme_library_so.h"

namespace lastpiece {

void SelectBoardUI::Start() {
  UpdateUI();
}

void SelectBoardUI::UpdateUI() {
  // Without a container nothing happens; without a library or template, the old entries are still
  // destroyed but none are added.
  if (_contentTransform == nullptr) return;
  for (int i = 0; i < _contentTransform->childCount(); ++i) {
    engine::Destroy(_contentTransform->GetChild(i)->gameObject());
  }
  if (_chessBoardThemeLibrary == nullptr || !_entryTemplate) return;
  for (const ChessBoardThemeSO* theme : _chessBoardThemeLibrary->chessBoardThemeSOs) {
    engine::GameObject* entry = engine::Instantiate(*_entryTemplate, _contentTransform);
    auto* button = entry ? entry->GetComponent<ChessBoardButtonUI>() : nullptr;
    // Every entry comes from the same template, so the first failure ends the loop instead of
    // logging again for each theme.
    if (button == nullptr) {
      engine::Log::Error("SelectBoardUI: the entry template has no ChessBoardButtonUI");
      return;
    }
    button->Configure(theme->guid);
  }
}

}  // namespace lastpiece
