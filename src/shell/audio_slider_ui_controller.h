#pragma once

#include "audio/audio_manager.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Slider;
}  // namespace engine

namespace lastpiece {

// A volume slider: shows the audio manager's volume of its channel when enabled, and hands each
// change to the manager, which applies and stores it.
class AudioSliderUIController : public engine::Behaviour {
 public:
  AudioManager::AudioChannel _audioChannel = AudioManager::AudioChannel::Sfx;

  // Bound in screen data to the slider's value-changed notification.
  void SetVolume(float volume);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Handle<engine::Slider> _slider;
};

}  // namespace lastpiece
