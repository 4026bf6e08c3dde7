/*
 * Draws one achievement row from its definition and shared state, and sends the claim when the
 * button is pressed. Configure takes both and redraws; UpdateUI first resets the row, then turns
 * on the parts that fit a locked, claimable or claimed achievement. An accepted claim changes the
 * state, plays a sound and raises events; it does not redraw the row itself, so that is left to
 * the listeners.
 */
#include "progress/achievement_ui.h"

#include <string>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/localization/text_format.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"
#include "progress/play_cloud_data_manager.h"

namespace lastpiece {
namespace {

constexpr float kClaimPercent = 100.0f;

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetText(engine::UIText* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void AchievementUI::Configure(AchievementSO* achievement, std::shared_ptr<AchievementState> state) {
  _achievement = achievement;
  _state = std::move(state);
  UpdateUI();
}

void AchievementUI::UpdateUI() {
  Show(_claimButtonDisableGO, false);
  if (_claimButtonEnable) {
    // UpdateUI can run many times on one row; without this, each redraw would add a listener and
    // one press would send several claims.
    _claimButtonEnable->onClick.RemoveAllListeners();
    Show(_claimButtonEnable->gameObject(), false);
  }
  Show(_checkIconGO, false);
  if (_completedFillImage) Show(_completedFillImage->gameObject(), false);
  if (_icon) _icon->sprite = _lockedIconSprite;
  // A row lacking either keeps the reset look, while its texts and bar stay as they were.
  if (!_achievement || !_state) return;

  const int goal = ValueOf(_achievement->ProgressGoal);
  if (_progressBar) {
    _progressBar->SetMinimum(0);
    _progressBar->SetMaximum(static_cast<float>(goal));
  }
  SetText(_titleText, _achievement->localizedTitle.GetLocalizedString());
  SetText(_descriptionText, _achievement->localizedDescription.GetLocalizedString());

  if (_achievement->Progression) {
    const float p = static_cast<float>(_state->Progress);
    // Progress against the goal decides here, not Achieved: with goal 10, a progress of 12 is
    // claimable and 9 is still locked.
    if (p >= static_cast<float>(goal)) {
      if (_completedFillImage) Show(_completedFillImage->gameObject(), true);
      if (_state->Claimed) {
        if (_icon) _icon->sprite = _achievement->AchievedIcon;
        Show(_checkIconGO, true);
      } else if (_claimButtonEnable) {
        Show(_claimButtonEnable->gameObject(), true);
        _claimButtonEnable->onClick.RemoveAllListeners();
        _claimButtonEnable->onClick.AddListener([this] { ClaimAchievement(); });
      }
      SetText(_percentText, "");
    } else {
      Show(_claimButtonDisableGO, true);
      const std::string& suffix = _achievement->ProgressSuffix;
      // The suffix follows both numbers: with suffix "m" and goal 50, the text ends in "m / 50m".
      SetText(_percentText,
              engine::Format("{0}", p) + suffix + " / " + std::to_string(goal) + suffix);
    }
    if (_progressBar) _progressBar->SetCurrent(p);
    return;
  }

  // Achievements without progression have no count to compare, so the Achieved flag alone decides.
  if (_state->Achieved && _completedFillImage) Show(_completedFillImage->gameObject(), true);
  if (!_state->Achieved) {
    Show(_claimButtonDisableGO, true);
  } else if (_state->Claimed) {
    Show(_checkIconGO, true);
  } else if (_claimButtonEnable) {
    // Shown without a click action: such an achievement is not claimed from here.
    Show(_claimButtonEnable->gameObject(), true);
  }
  // There is no partial progress to show, so the bar is either at the goal or empty.
  if (_progressBar) _progressBar->SetCurrent(_state->Achieved ? static_cast<float>(goal) : 0);
  SetText(_percentText, _state->Achieved ? "(ACHIEVED)" : "(LOCKED)");
}

void AchievementUI::ClaimAchievement() {
  if (!_achievement) return;
  // The answer may come after the page has rebuilt its rows; the claim still lands on the
  // state, and the channels are process-wide.
  PlayCloudDataManager::Instance()->UnlockAchievement(
      _achievement->ServiceId, kClaimPercent,
      [state = _state, saveStates = _saveAchievementStates, updateUI = _updateUIEvent,
       saveGameData = _saveGameDataEvent](bool accepted) {
        // A refused claim leaves the state unclaimed, so the row can offer the button again.
        if (!accepted || !state) return;
        // Set before the events are raised, so that listeners which store or draw the state see
        // the claim.
        state->Claimed = true;
        AudioManager::Instance()->PlaySound2DWithoutBGM(SoundLibrary::Sound::AchievementClaimed);
        Raise(saveStates);
        Raise(updateUI);
        Raise(saveGameData);
      });
}

}  // namespace lastpiece
