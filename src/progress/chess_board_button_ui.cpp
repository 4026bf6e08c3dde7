/*
 * Draws one board-theme entry as selected or unselected and turns a tap on an unselected one into
 * a request for its theme. Configure looks the theme up in the library and draws it, and UpdateUI
 * draws it again on the shared redraw event and on language changes. A tap raises the theme choice
 * and then that same redraw event, so the entries listening on it settle their selection against
 * the run-time data.
 */
#include "progress/chess_board_button_ui.h"

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "progress/language_manager.h"
#include "puzzle/chess_board_theme_library_so.h"
#include "puzzle/chess_board_theme_so.h"
#include "puzzle/run_time_game_data.h"

namespace lastpiece {
namespace {

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

void ChessBoardButtonUI::Awake() {
  _button = GetComponent<engine::Button>();
  Listen(
      _updateUIEvent, [this] { UpdateUI(); }, this);
}

void ChessBoardButtonUI::OnEnable() {
  if (!LanguageManager::instanceExists()) return;
  // Dropping an earlier registration first keeps at most one, so a language change never redraws
  // the entry twice.
  StopFollowingLanguage();
  _languageListener = LanguageManager::onLanguageChange.AddListener([this] { UpdateUI(); });
}

void ChessBoardButtonUI::OnDisable() {
  // Also when the manager has gone meanwhile: nothing may call a disabled entry.
  StopFollowingLanguage();
}

void ChessBoardButtonUI::OnDestroy() {
  StopListening(_updateUIEvent, this);
}

void ChessBoardButtonUI::StopFollowingLanguage() {
  if (_languageListener == 0) return;
  LanguageManager::onLanguageChange.RemoveListener(_languageListener);
  _languageListener = 0;
}

void ChessBoardButtonUI::Configure(const std::string& chessBoardThemeGuid) {
  _chessBoardThemeGuid = chessBoardThemeGuid;
  _chessBoardTheme = _chessBoardThemeLibrary
                         ? _chessBoardThemeLibrary->GetChessBoardThemeFromGuid(chessBoardThemeGuid)
                         : nullptr;
  UpdateUI();
}

void ChessBoardButtonUI::UpdateUI() {
  Show(_buttonSelectedBackground, false);
  Show(_buttonUnselectedBackground, false);
  Show(_notSectedIcon, false);
  Show(_sectedIcon, false);
  // Each redraw starts with no click listener, so repeated redraws cannot stack several reactions
  // onto one tap.
  if (_button) _button->onClick.RemoveAllListeners();
  if (_chessBoardTheme == nullptr) return;

  if (_boardThemeIcon) _boardThemeIcon->sprite = _chessBoardTheme->icon;
  if (_boardThemeNameText) _boardThemeNameText->text = _chessBoardTheme->GetName();
  const ChessBoardThemeSO* current =
      _runTimeGameData ? _runTimeGameData->currentChessBoardTheme : nullptr;
  // Guids decide the match. With no current theme the entry counts as unselected; a selected entry
  // gets no click listener.
  if (current == nullptr || current->guid != _chessBoardTheme->guid) {
    if (_button) _button->onClick.AddListener([this] { OnClick(); });
    Show(_buttonUnselectedBackground, true);
    Show(_notSectedIcon, true);
  } else {
    Show(_buttonSelectedBackground, true);
    Show(_sectedIcon, true);
  }
}

void ChessBoardButtonUI::OnClick() {
  AudioManager::Instance()->PlaySound2D(SoundLibrary::Sound::PowerDrillSwitchButtonHit03);
  SetChessBoardTheme();
}

void ChessBoardButtonUI::SetChessBoardTheme() {
  // The choice goes first, because the redraw compares against the current theme.
  Raise(_setCurrentChessBoardThemeEvent, _chessBoardThemeGuid);
  Raise(_updateUIEvent);
}

}  // namespace lastpiece
