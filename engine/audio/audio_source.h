#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/component.h"

namespace engine {

// Plays clips on the current mixer: its own clip (looping or once) and any number of
// overlapping one-shots. Settings are read when a play starts, except volume and mute, which
// apply to what is playing at once. Disabling or destroying the source stops everything it
// plays. A 2D game: position does not change how it sounds.
class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play.
  void set_clip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  // Stored as given; the mixer clamps what it plays into 0..1.
  float volume() const { return volume_; }
  void set_volume(float volume);
  // Playback speed of the next play (own clip or one-shot).
  float pitch() const { return pitch_; }
  void set_pitch(float pitch) { pitch_ = pitch; }
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  // Plays the clip each time the source becomes enabled and active.
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool play) { playOnAwake_ = play; }

  // Starts the clip from its beginning, replacing its previous play. Ignored (logged) while
  // the source is disabled or inactive.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays `clip` once at volume × volumeScale, overlapping whatever else plays here.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  // The source's own clip is playing (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the playing clip; 0 when it is not playing.
  float time() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;  // also runs before destruction

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  bool CanPlay(const char* what) const;
  float EffectiveVolume(float scale) const { return mute_ ? 0 : volume_ * scale; }
  void ApplyVolume();
  void ForgetEndedOneShots();

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
