#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/stream_feeder.h"
#include "engine/audio/streamed_voice.h"
#include "engine/audio/voice_playback.h"

struct Mix_Chunk;

namespace engine {

// The device mixer on SDL_mixer. Each voice takes a mixer channel; a clip in the device's format
// at pitch 1 plays from its own samples, others are converted once per clip and pitch step
// (hundredths) and the converted sound is cached while the clip lives. A streamed clip is read
// and converted block by block as it plays: its channel runs a silent chunk (so volume and
// channel handling stay SDL_mixer's) whose samples an effect replaces with the stream's. Only
// one can be open at a time (SDL_mixer has a single device).
class SdlMixer final : public Mixer {
 public:
  // Opens the default audio device with `requestedChannels` channels (the device may choose another
  // count). Returns null, with the reason in `error`, when there is no device (the caller then
  // falls back to SilentMixer) or another SdlMixer is open.
  static std::unique_ptr<SdlMixer> Open(std::string& error, int requestedChannels = 2);
  ~SdlMixer() override;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;

  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Advance(double dt) override;

  int deviceRate() const { return deviceRate_; }
  int deviceChannels() const { return deviceChannels_; }

 private:
  struct Sound;  // converted samples and the SDL_mixer chunk over them
  struct Channel {
    VoiceId voice = kNoVoice;
    std::shared_ptr<Sound> sound;
    std::shared_ptr<StreamedVoice> stream;
    std::unique_ptr<VoicePlayback> playback;
    float volume = 0;
  };

  SdlMixer(int rate, int channels);
  std::shared_ptr<Sound> SoundFor(const std::shared_ptr<const AudioClip>& clip, int pitchStep);
  bool Playing(int channel) const;
  int FreeChannel();
  void Release(int channel);
  void ApplyVolume(int channel);

  int deviceRate_;
  int deviceChannels_;
  std::vector<Channel> channels_;
  std::unordered_map<VoiceId, int> voiceChannels_;
  struct CacheEntry {
    std::weak_ptr<const AudioClip> clip;
    std::shared_ptr<Sound> sound;
  };
  std::map<std::pair<std::uint64_t, int>, CacheEntry> cache_;  // (clip id, pitch step)
  std::vector<std::int16_t> silence_;  // what a streamed voice's channel plays under its effect
  Mix_Chunk* silenceChunk_ = nullptr;
  StreamFeeder feeder_;
};

}  // namespace engine
