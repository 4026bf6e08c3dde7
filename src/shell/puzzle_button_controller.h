#pragma once

#include <memory>

#include "audio/sound_library.h"
#include "engine/assets/game_event_t.h"
#include "engine/core/component.h"
#include "puzzle/puzzle_instance.h"

namespace engine {
class Button;
class UIImage;
class UIText;
}  // namespace engine

namespace lastpiece {

// One puzzle icon: the puzzle's 1-based number and a lit star once it is solved. A click sends
// the puzzle's number to the play-as window.
class PuzzleButtonController : public engine::Behaviour {
 public:
  // Screen data.
  SoundLibrary::Sound _clickSound = SoundLibrary::Sound::AppButtonQuickClick;
  engine::UIText* _levelNumberEnabled = nullptr;
  engine::UIImage* _backgroundEnabled = nullptr;
  engine::UIImage* _starIconEnabled = nullptr;
  engine::UIImage* _starIconDisabled = nullptr;
  engine::IntGameEvent* _setupPlayAsWindowEvent = nullptr;
  PuzzleInstanceGameEvent* _savePuzzleInstanceGameEvent = nullptr;

  // Binds the icon to the record at list position levelIndex; the position wins over a
  // different stored number, and the corrected record is stored.
  void Configure(std::shared_ptr<PuzzleInstance> puzzleInstance, int levelIndex);
  void DisableAllUI();

  const PuzzleInstance* puzzleInstance() const { return _puzzleInstance.get(); }
  engine::Button* button() const { return _button; }

 protected:
  void Awake() override;

 private:
  void OnClick();

  std::shared_ptr<PuzzleInstance> _puzzleInstance;
  engine::Button* _button = nullptr;
};

}  // namespace lastpiece
