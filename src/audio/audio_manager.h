#pragma once

#include <array>
#include <memory>

#include "audio/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/storage/preferences_store.h"
#include "engine/tween/tween.h"
#include "foundation/singleton_mono_behavior.h"

namespace lastpiece {

// The game's single audio service: two looping music sources that crossfade, one shared 2D
// source for overlapping effects, pooled positional sources, an effect that lowers the music
// while it plays, and the two volumes kept in the preferences. Its SoundLibrary sits on the
// same object, which it keeps across screen changes.
class AudioManager : public SingletonMonoBehavior<AudioManager> {
 public:
  enum class AudioChannel : int { Sfx = 0, Music = 1 };

  static constexpr const char* _musicVolumePlayerPrefKey = "MusicVolume";
  static constexpr const char* _sfxVolumePlayerPrefKey = "SfxVolume";

  float musicVolumePercent() const { return _musicVolumePercent; }
  float sfxVolumePercent() const { return _sfxVolumePercent; }

  // Sets one channel's volume, applies both to the sources at once and stores both.
  void SetVolume(float volumePercent, AudioChannel channel);

  // One random clip of the group, once on the shared 2D source.
  void PlaySound2D(SoundLibrary::Sound soundType);
  void PlaySound2D(std::shared_ptr<const engine::AudioClip> clip);
  // Plays the sound with the music faded out around it; dropped while one already runs.
  void PlaySound2DWithoutBGM(SoundLibrary::Sound soundType);
  // One random clip of the group on a pooled source at the position, slightly detuned.
  void PlaySound(SoundLibrary::Sound soundType, engine::Vec3 position);
  // Crossfades from the music playing now to the clip.
  void PlayMusic(std::shared_ptr<const engine::AudioClip> clip, float fadeDuration);
  // Stops the active music at once.
  void StopMusic();
  std::shared_ptr<const engine::AudioClip> GetAudioClip(SoundLibrary::Sound soundType) const;

  // Screen data.
  float _lowPitchRange = 0.95f;
  float _highPitchRange = 1.05f;
  std::shared_ptr<const engine::Template> _audioSourcePrefab;
  float _slowTimePitch = 3.0f;
  bool slowTime = false;
  // Where the volumes are kept; unset, the preferences file of the data folder. Read at waking.
  std::shared_ptr<engine::PreferencesStore> preferences;

 protected:
  void Awake() override;

 private:
  static constexpr float kLowerMusicSeconds = 0.3f;
  static constexpr float kRaiseMusicSeconds = 0.4f;
  static constexpr float kReleaseAfterClipSeconds = 0.1f;

  engine::AudioSource* MakeSource(const char* name, float volume);
  engine::AudioSource* ActiveMusicSource() const;
  engine::AudioSource* OtherMusicSource() const;
  void SetActiveMusicVolume(float volume);
  engine::Tween TweenActiveMusicVolume(float to, float duration);
  engine::Routine FadeMusic(float fadeDuration);
  void PlayWhileMusicLowered(SoundLibrary::Sound soundType);
  void RaiseMusicAfterLoweredSound();

  float _musicVolumePercent = 1.0f;
  float _sfxVolumePercent = 1.0f;
  engine::Handle<SoundLibrary> _library;
  engine::Handle<engine::AudioSource> _sfx2DSource;
  std::array<engine::Handle<engine::AudioSource>, 2> _musicSources;
  int _activeMusicSourceIndex = 0;
  bool _playingSoundWithoutBGM = false;
};

}  // namespace lastpiece
