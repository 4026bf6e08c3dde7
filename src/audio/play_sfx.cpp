#include "audio/play_sfx.h"

#include "audio/audio_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace lastpiece {

void PlaySFX::OnEnable() {
  if (_playOnEnable && _playSoundTimer <= 0) StartRoutine(PlayAfterDelay());
}

void PlaySFX::PlaySound() {
  if (_playSoundTimer > 0) return;
  StartRoutine(PlayAfterDelay());
}

void PlaySFX::Update() {
  _playSoundTimer -= engine::Time::deltaTime();
}

// The lock starts only at the play, so each request made during the delay plays as well.
engine::Routine PlaySFX::PlayAfterDelay() {
  co_await engine::WaitSeconds(_playSoundDelay);
  _playSoundTimer = _playSoundDuration;
  if (_playSound2D) {
    AudioManager::Instance()->PlaySound2D(_sfx);
  } else {
    AudioManager::Instance()->PlaySound(_sfx, transform().position());
  }
}

}  // namespace lastpiece
