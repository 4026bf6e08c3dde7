#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/voice_playback.h"

namespace engine {

// What one voice played, for tests and the headless run.
struct PlayRecord {
  std::string clip;  // clip name
  VoiceId voice = kNoVoice;
  double startTime = 0;  // mixer clock at Play
  float volume = 0;      // volume at Play (clamped)
  float pitch = 1;
  bool loop = false;
  double duration = 0;  // seconds it has played so far, or until it ended
  bool ended = false;   // ran out or was stopped
};

// A mixer without a device: keeps every voice's timing on the clock it is advanced with and logs
// each play. The headless back end uses it, and so does the sdl back end when no audio device
// can be opened.
class SilentMixer final : public Mixer {
 public:
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Advance(double dt) override;

  // Seconds the clock has been advanced by.
  double now() const { return now_; }
  // Current volume of a playing voice (clamped); 0 when not playing.
  float VoiceVolume(VoiceId voice) const;
  // Every play in start order, including the ones still running.
  const std::vector<PlayRecord>& log() const { return log_; }
  // The voices playing now, in start order.
  std::vector<VoiceId> PlayingVoices() const;

 private:
  struct Voice {
    VoicePlayback playback;
    float volume;
    std::size_t logIndex;
  };
  void End(std::map<VoiceId, Voice>::iterator it);

  std::map<VoiceId, Voice> voices_;  // ids grow, so map order is start order
  std::vector<PlayRecord> log_;
  double now_ = 0;
};

}  // namespace engine
