#pragma once

#include "audio/sound_library.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace lastpiece {

// Plays a sound when its object is enabled or when asked, after an optional delay, and then
// refuses new requests for a while.
class PlaySFX : public engine::Behaviour {
 public:
  // Requests the sound unless the lock of the last play still runs.
  void PlaySound();

  // Screen data.
  SoundLibrary::Sound _sfx = SoundLibrary::Sound::None;
  bool _playSound2D = true;  // false: at this object's position
  bool _playOnEnable = true;
  float _playSoundDuration = 0;  // seconds of lock after each play
  float _playSoundDelay = 0;     // seconds between the request and the play

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine PlayAfterDelay();

  float _playSoundTimer = 0;  // lock time left; keeps falling below 0
};

}  // namespace lastpiece
