/*
 * Carries volume both ways between a slider and one audio channel: enabling the object copies the
 * manager's percentage into the slider, and SetVolume sends the slider's changes back.
 */
#include "shell/audio_slider_ui_controller.h"

#include "engine/ui/slider.h"

namespace lastpiece {

void AudioSliderUIController::Awake() {
  _slider = GetComponent<engine::Slider>();
}

void AudioSliderUIController::OnEnable() {
  engine::Slider* slider = _slider.get();
  // Without a slider there is nothing to show; SetVolume does not depend on it.
  if (!slider) return;
  const AudioManager* audio = AudioManager::Instance();
  // Shown without notifying: the stored volume is already what the slider shows.
  switch (_audioChannel) {
    case AudioManager::AudioChannel::Music:
      slider->SetValueWithoutNotify(audio->musicVolumePercent());
      break;
    case AudioManager::AudioChannel::Sfx:
      slider->SetValueWithoutNotify(audio->sfxVolumePercent());
      break;
  }
}

void AudioSliderUIController::SetVolume(float volume) {
  AudioManager::Instance()->SetVolume(volume, _audioChannel);
}

}  // namespace lastpiece
