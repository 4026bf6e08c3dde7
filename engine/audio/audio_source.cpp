/*
 * Turns a component's settings into calls on the current mixer, keeping the id of one main voice
 * and a list of one-shots. Starting a sound needs an enabled source, and disabling it stops
 * everything. Volume changes are pushed to voices already playing, whereas pitch and looping are
 * handed over only at the start.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

namespace engine {

void AudioSource::set_volume(float volume) {
  volume_ = volume;
  ApplyVolume();
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  Mixer& mixer = Mixer::Current();
  // The assignment below overwrites the only id of the previous play, so that voice could not be
  // stopped afterwards.
  mixer.Stop(voice_);
  voice_ = mixer.Play(clip_, {EffectiveVolume(1), pitch_, loop_});
}

void AudioSource::Stop() {
  Mixer& mixer = Mixer::Current();
  mixer.Stop(voice_);
  voice_ = kNoVoice;
  for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  ForgetEndedOneShots();
  const VoiceId voice =
      Mixer::Current().Play(std::move(clip), {EffectiveVolume(volumeScale), pitch_, false});
  // The scale stays with the id so ApplyVolume can recompute: scale 0.5 gives 0.25 at volume 0.5
  // and 0.5 at volume 1.
  if (voice != kNoVoice) oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
  return Mixer::Current().IsPlaying(voice_);
}

float AudioSource::time() const {
  return static_cast<float>(Mixer::Current().Position(voice_));
}

void AudioSource::Awake() {
  EnsureAudioSystem();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject()->name() + "': " + what +
               " ignored, the source is disabled or inactive");
  return false;
}

void AudioSource::ApplyVolume() {
  Mixer& mixer = Mixer::Current();
  mixer.SetVolume(voice_, EffectiveVolume(1));
  ForgetEndedOneShots();
  for (const OneShot& shot : oneShots_)
    mixer.SetVolume(shot.voice, EffectiveVolume(shot.volumeScale));
}

// The list is pruned by polling, whenever a one-shot starts or the volume changes.
void AudioSource::ForgetEndedOneShots() {
  const Mixer& mixer = Mixer::Current();
  std::erase_if(oneShots_, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
}

}  // namespace engine
