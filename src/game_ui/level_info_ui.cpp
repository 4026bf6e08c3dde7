/*
 * Shows the current set's icon and name, refreshed by the puzzle list event while enabled. The
 * name arrives through a followed string, whose callback writes it to the label.
 */
#include "game_ui/level_info_ui.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "puzzle/levels_so.h"

namespace lastpiece {

void LevelInfoUI::OnEnable() {
  Listen(_updatePuzzleListEvent, [this] { UpdateUI(); }, {this, lifetime()});
  FollowCurrentSetName();
}

void LevelInfoUI::OnDisable() {
  StopListening(_updatePuzzleListEvent, this);
  _followedName.Stop();
}

void LevelInfoUI::FollowCurrentSetName() {
  if (!_currentLevel) return;
  _followedName.Follow(_currentLevel->stringReference,
                       [this](const std::string& text) { UpdateString(text); });
}

void LevelInfoUI::UpdateString(const std::string& setName) {
  if (_levelText) _levelText->text = setName;
}

void LevelInfoUI::UpdateUI() {
  if (!_currentLevel) return;
  // Follows again on each update, because the current set's string reference may differ from the
  // one followed at enable.
  FollowCurrentSetName();
  if (_levelIcon) _levelIcon->sprite = _currentLevel->icon;
  _followedName.Refresh();
}

}  // namespace lastpiece
