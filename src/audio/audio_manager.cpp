/*
 * Plays music on two looping sources that swap the active and the outgoing role, flat effects on
 * one shared source, and positional effects on sources borrowed from the object pool. Awake has to
 * run first: it finds the sound library, reads the kept volumes and creates the sources.
 * Crossfades and the lowering of music around a sound run over several frames and look up the
 * active source at each step. Both volumes are factors with 1 as the default, despite the word
 * percent in their names.
 */
#include "audio/audio_manager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/random.h"
#include "engine/tween/tween_manager.h"
#include "foundation/object_pool.h"

namespace lastpiece {

void AudioManager::Awake() {
  SingletonMonoBehavior::Awake();
  _library = GetComponent<SoundLibrary>();
  if (!_library) {
    engine::Log::Error("AudioManager: no SoundLibrary on its object, so no sound effect can play");
  }
  // A store set before Awake is kept. If the shared one cannot be opened, preferences stays null:
  // the stored volumes are not read and SetVolume skips saving, but sound still plays.
  if (!preferences) {
    try {
      preferences = engine::PreferencesStore::Shared(engine::DataFolder::Path());
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("AudioManager: volumes cannot be kept: ") + e.what());
    }
  }
  // Must come before the sources are made, since MakeSource is handed these volumes.
  if (preferences) {
    _musicVolumePercent = preferences->GetFloat(_musicVolumePlayerPrefKey, 1.0f);
    _sfxVolumePercent = preferences->GetFloat(_sfxVolumePlayerPrefKey, 1.0f);
  }
  for (std::size_t i = 0; i < _musicSources.size(); ++i) {
    const std::string name = "MusicSource " + std::to_string(i + 1);
    engine::AudioSource* source = MakeSource(name.c_str(), _musicVolumePercent);
    source->set_loop(true);
    _musicSources[i] = source;
  }
  _sfx2DSource = MakeSource("2DSfxSource", _sfxVolumePercent);
  engine::DontDestroyOnLoad(gameObject());
}

engine::AudioSource* AudioManager::MakeSource(const char* name, float volume) {
  engine::GameObject* go = engine::GameObject::Create(name, gameObject());
  auto* source = go->AddComponent<engine::AudioSource>();
  source->set_volume(volume);
  return source;
}

engine::AudioSource* AudioManager::ActiveMusicSource() const {
  return _musicSources[static_cast<std::size_t>(_activeMusicSourceIndex)].get();
}

// The index is 0 or 1, so 1 - index names the other slot: 1 - 0 = 1 and 1 - 1 = 0.
engine::AudioSource* AudioManager::OtherMusicSource() const {
  return _musicSources[static_cast<std::size_t>(1 - _activeMusicSourceIndex)].get();
}

void AudioManager::SetActiveMusicVolume(float volume) {
  if (engine::AudioSource* source = ActiveMusicSource()) source->set_volume(volume);
}

// Reads and writes whichever source is active at each step, so a crossfade meanwhile is followed.
engine::Tween AudioManager::TweenActiveMusicVolume(float to, float duration) {
  engine::Tween tween = engine::TweenManager::Instance().To<float>(
      [this] {
        const engine::AudioSource* active = ActiveMusicSource();
        return active ? active->volume() : 0.0f;
      },
      [this](float volume) { SetActiveMusicVolume(volume); }, to, duration);
  // The callbacks capture this, so the tween must end with the component.
  tween.SetLink(lifetime());
  return tween;
}

// Whichever channel changes, both volumes are applied again and saved. A running crossfade picks
// up the new music volume at its next step, because FadeMusic reads the field each time.
void AudioManager::SetVolume(float volumePercent, AudioChannel channel) {
  if (channel == AudioChannel::Music) {
    _musicVolumePercent = volumePercent;
  } else if (channel == AudioChannel::Sfx) {
    _sfxVolumePercent = volumePercent;
  }
  for (const auto& music : _musicSources) {
    if (engine::AudioSource* source = music.get()) source->set_volume(_musicVolumePercent);
  }
  if (engine::AudioSource* sfx = _sfx2DSource.get()) sfx->set_volume(_sfxVolumePercent);
  if (!preferences) return;
  preferences->SetFloat(_musicVolumePlayerPrefKey, _musicVolumePercent);
  preferences->SetFloat(_sfxVolumePlayerPrefKey, _sfxVolumePercent);
  preferences->Save();
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetAudioClip(
    SoundLibrary::Sound soundType) const {
  const SoundLibrary* library = _library.get();
  if (library == nullptr) {
    engine::Log::Warning(std::string("AudioManager: no SoundLibrary, sound ") +
                         SoundLibrary::SoundName(soundType) + " not played");
    return nullptr;
  }
  return library->GetClipFromType(soundType);
}

void AudioManager::PlaySound2D(SoundLibrary::Sound soundType) {
  if (auto clip = GetAudioClip(soundType)) PlaySound2D(std::move(clip));
}

void AudioManager::PlaySound2D(std::shared_ptr<const engine::AudioClip> clip) {
  if (!clip) return;
  if (engine::AudioSource* sfx = _sfx2DSource.get()) sfx->PlayOneShot(std::move(clip));
}

// Borrows a pooled object, plays the clip on it once and hands it back by a delayed call. Sound
// None is skipped silently; a missing clip, template or pooled object also ends the call without a
// sound.
void AudioManager::PlaySound(SoundLibrary::Sound soundType, engine::Vec3 position) {
  if (soundType == SoundLibrary::Sound::None) return;
  auto clip = GetAudioClip(soundType);
  if (!clip) return;
  if (!_audioSourcePrefab) {
    engine::Log::Warning("AudioManager: no positional source template, sound not played");
    return;
  }
  engine::GameObject* go =
      ObjectPool::Instance()->GetGameObject(_audioSourcePrefab.get(), position, 0, false);
  if (go == nullptr) {
    engine::Log::Warning("AudioManager: the pool gave no positional source, sound not played");
    return;
  }
  auto* source = go->GetComponent<engine::AudioSource>();
  if (source == nullptr) source = go->AddComponent<engine::AudioSource>();
  source->set_pitch(slowTime ? _slowTimePitch
                             : engine::Random::Range(_lowPitchRange, _highPitchRange));
  // The length is read before the next statement moves the clip away. A clip of 2 seconds gives a
  // release after 2 + kReleaseAfterClipSeconds.
  const float releaseAfter = static_cast<float>(clip->length()) + kReleaseAfterClipSeconds;
  source->PlayOneShot(std::move(clip), _sfxVolumePercent);
  // The source may have gone with its pool's screen by then; the handle then reads empty.
  const engine::Handle<engine::GameObject> copy(go);
  Invoke(
      [copy] {
        engine::GameObject* sourceObject = copy.get();
        if (sourceObject == nullptr || sourceObject->destroyed()) return;
        ObjectPool::Instance()->ReleaseGameObject(sourceObject, false);
      },
      releaseAfter);
}

void AudioManager::PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float fadeDuration) {
  // Swapping first turns the source that was playing into the outgoing one. FadeMusic relies on
  // this: it raises the active source and lowers the other.
  _activeMusicSourceIndex = 1 - _activeMusicSourceIndex;
  if (engine::AudioSource* incoming = ActiveMusicSource()) {
    incoming->set_volume(0);
    incoming->set_clip(std::move(clip));
  }
  StartRoutine(FadeMusic(fadeDuration));
}

// Crossfades linearly, one step per frame. With fadeDuration 2 and frames of 0.5 seconds, percent
// grows by 0.25: after the first step the incoming source has 0.25 of the music volume and the
// outgoing one 0.75, and the fourth step reaches 1 and 0.
engine::Routine AudioManager::FadeMusic(float fadeDuration) {
  float percent = 0;
  if (engine::AudioSource* incoming = ActiveMusicSource()) {
    incoming->set_volume(0);
    incoming->Play();
  }
  while (percent < 1) {
    // A fade of no length (or a broken one) lands on the final volumes at once.
    percent = fadeDuration > 0 ? percent + engine::Time::deltaTime() / fadeDuration : 1;
    // The last step can overshoot, as 0.9 + 0.25 = 1.15; unclamped, the outgoing volume would turn
    // negative.
    const float t = std::clamp(percent, 0.0f, 1.0f);
    SetActiveMusicVolume(_musicVolumePercent * t);
    if (engine::AudioSource* outgoing = OtherMusicSource()) {
      outgoing->set_volume(_musicVolumePercent * (1 - t));
    }
    co_await engine::WaitEndOfFrame();
  }
  if (engine::AudioSource* outgoing = OtherMusicSource()) outgoing->Stop();
}

void AudioManager::StopMusic() {
  if (engine::AudioSource* active = ActiveMusicSource()) active->Stop();
}

// Runs a chain: lower the music, play the sound, wait for its length, raise the music. The busy
// flag is held from here until the raise completes, and requests made meanwhile are dropped, not
// queued.
void AudioManager::PlaySound2DWithoutBGM(SoundLibrary::Sound soundType) {
  if (_playingSoundWithoutBGM) return;
  _playingSoundWithoutBGM = true;
  TweenActiveMusicVolume(0.0f, kLowerMusicSeconds).OnComplete([this, soundType] {
    PlayWhileMusicLowered(soundType);
  });
}

void AudioManager::PlayWhileMusicLowered(SoundLibrary::Sound soundType) {
  auto clip = GetAudioClip(soundType);
  // Without a clip the music still has to come back, or the busy flag would stay set.
  if (!clip) {
    RaiseMusicAfterLoweredSound();
    return;
  }
  // Taken before the move below, which leaves clip empty.
  const float length = static_cast<float>(clip->length());
  PlaySound2D(std::move(clip));
  Invoke([this] { RaiseMusicAfterLoweredSound(); }, length);
}

void AudioManager::RaiseMusicAfterLoweredSound() {
  TweenActiveMusicVolume(_musicVolumePercent, kRaiseMusicSeconds).OnComplete([this] {
    // The tween aims at the volume known when the raise began; setting it once more picks up a
    // SetVolume made during the raise.
    SetActiveMusicVolume(_musicVolumePercent);
    _playingSoundWithoutBGM = false;
  });
}

}  // namespace lastpiece
