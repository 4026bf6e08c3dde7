/*
 * Fills one icon from a shared puzzle record and reports its clicks. Awake finds the button, which
 * Configure needs in order to subscribe OnClick, so Awake has to run first. The record is shared,
 * so a number corrected in Configure is seen by its other holders too.
 */
#include "shell/puzzle_button_controller.h"

#include <string>
#include <utility>

#include "audio/audio_manager.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "foundation/optional_wiring.h"

namespace lastpiece {
namespace {

template <class Part>
void Show(Part* part, bool shown) {
  if (part) part->set_enabled(shown);
}

}  // namespace

void PuzzleButtonController::Awake() {
  _button = GetComponent<engine::Button>();
}

void PuzzleButtonController::DisableAllUI() {
  Show(_backgroundEnabled, false);
  Show(_levelNumberEnabled, false);
  Show(_starIconEnabled, false);
  Show(_starIconDisabled, false);
}

void PuzzleButtonController::Configure(std::shared_ptr<PuzzleInstance> puzzleInstance,
                                       int levelIndex) {
  DisableAllUI();
  _puzzleInstance = std::move(puzzleInstance);
  // Without a record the icon stays blank, since its parts were hidden just above.
  if (!_puzzleInstance) return;
  // A record storing 7 at position 4 becomes 4, is sent to be saved and is labelled "5".
  if (_puzzleInstance->number != levelIndex) {
    _puzzleInstance->number = levelIndex;
    Raise(_savePuzzleInstanceGameEvent, *_puzzleInstance);
  }
  if (_button) {
    engine::Handle<PuzzleButtonController> self(this);
    _button->onClick.AddListener([self] {
      if (PuzzleButtonController* icon = self.get()) icon->OnClick();
    });
  }
  if (_levelNumberEnabled) _levelNumberEnabled->text = std::to_string(_puzzleInstance->number + 1);
  Show(_backgroundEnabled, true);
  Show(_levelNumberEnabled, true);
  Show(_puzzleInstance->solved ? _starIconEnabled : _starIconDisabled, true);
}

void PuzzleButtonController::OnClick() {
  if (!_puzzleInstance) return;
  // Sends the zero-based number, one less than the label shows.
  Raise(_setupPlayAsWindowEvent, _puzzleInstance->number);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound2D(_clickSound);
}

}  // namespace lastpiece
