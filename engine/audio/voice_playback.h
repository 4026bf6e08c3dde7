#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// Where a voice is in its clip, advanced by the mixer's clock. Both mixers keep one per voice,
// so position and end times follow the frame clock the same way with or without a device.
class VoicePlayback {
 public:
  VoicePlayback(std::shared_ptr<const AudioClip> clip, float pitch, bool loop);

  // Moves on by `dt` seconds of mixer time. A one-shot stops exactly at its end
  // (clip length / pitch after its start); a loop wraps around.
  void Advance(double dt);

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  float pitch() const { return pitch_; }
  bool loop() const { return loop_; }
  bool finished() const { return finished_; }
  // Seconds into the clip.
  double position() const { return position_; }
  // Mixer seconds since the start (for a loop, keeps growing).
  double playedFor() const { return playedFor_; }

 private:
  std::shared_ptr<const AudioClip> clip_;
  float pitch_;
  bool loop_;
  bool finished_;
  double position_ = 0;
  double playedFor_ = 0;
};

}  // namespace engine
