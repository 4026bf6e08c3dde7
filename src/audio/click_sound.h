#pragma once

#include "audio/sound_library.h"
#include "engine/core/component.h"

namespace lastpiece {

// Plays a sound each time the button on the same object is clicked.
class ClickSound : public engine::Behaviour {
 public:
  // Screen data.
  SoundLibrary::Sound _sound = SoundLibrary::Sound::None;
  bool _playWithoutBGM = false;  // lower the music while it plays

 protected:
  void Start() override;

 private:
  void OnClick() const;
};

}  // namespace lastpiece
