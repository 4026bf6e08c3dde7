#include "engine/audio/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/resample.h"
#include "engine/log/log.h"

namespace engine {
namespace {

constexpr int kRequestedRate = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr float kPitchSteps = 100;  // pitch is cached in hundredths

bool g_open = false;

// The effect on a streamed voice's channel: the channel plays the stream instead of its silent
// chunk. Runs in the audio callback, where it only copies from the voice's ring.
void PlayStream(int, void* buffer, int bytes, void* voice) {
  static_cast<StreamedVoice*>(voice)->Play(std::span(
      static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// Logged on the main thread, once per clip: a read error of the stream's worker.
void LogReadError(StreamedVoice& stream) {
  if (auto error = stream.TakeError()) stream.clip()->ReportReadError(*error);
}

}  // namespace

struct SdlMixer::Sound {
  std::vector<std::int16_t> converted;    // the clip in the device's format, when it differs
  std::shared_ptr<const AudioClip> clip;  // else the clip itself, played from its samples
  std::size_t sampleCount = 0;
  Mix_Chunk* chunk = nullptr;

  explicit Sound(std::vector<std::int16_t> pcm) : converted(std::move(pcm)) {
    Load(converted.data(), converted.size());
  }
  explicit Sound(std::shared_ptr<const AudioClip> source) : clip(std::move(source)) {
    const std::vector<std::int16_t>& samples = clip->samples();
    // SDL_mixer only reads a quick-loaded chunk's samples.
    Load(const_cast<std::int16_t*>(samples.data()), samples.size());
  }
  ~Sound() {
    // A quick-loaded chunk does not own its samples; this frees only the chunk record and
    // halts any channel still on it.
    if (chunk) Mix_FreeChunk(chunk);
  }
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

 private:
  void Load(std::int16_t* samples, std::size_t count) {
    sampleCount = count;
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples),
                              static_cast<Uint32>(count * sizeof(std::int16_t)));
  }
};

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error, int requestedChannels) {
  if (g_open) {
    error = "an audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, requestedChannels, kBufferFrames) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 ||
      channels <= 0) {
    error = "SDL_mixer: the device did not accept 16-bit samples";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  g_open = true;
  return std::unique_ptr<SdlMixer>(new SdlMixer(rate, channels));
}

SdlMixer::SdlMixer(int rate, int channels)
    : deviceRate_(rate),
      deviceChannels_(channels),
      silence_(static_cast<std::size_t>(kBufferFrames * channels)) {
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
  silenceChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                    static_cast<Uint32>(silence_.size() * sizeof(std::int16_t)));
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].voice != kNoVoice) Release(static_cast<int>(i));
  }
  channels_.clear();
  cache_.clear();
  if (silenceChunk_) Mix_FreeChunk(silenceChunk_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

VoiceId SdlMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  const float pitch = ClampPitch(settings.pitch);
  if (!clip || clip->length() <= 0 || pitch <= 0) return kNoVoice;
  const int pitchStep = static_cast<int>(std::lround(pitch * kPitchSteps));
  const float stepPitch = pitchStep / kPitchSteps;
  std::shared_ptr<Sound> sound;
  std::shared_ptr<StreamedVoice> stream;
  Mix_Chunk* chunk = silenceChunk_;
  if (clip->streamed()) {
    if (ResampledFrames(clip->frames(), clip->sampleRate(), deviceRate_, stepPitch) == 0)
      return kNoVoice;  // shorter than one device frame at this pitch
    stream = std::make_shared<StreamedVoice>(clip, deviceRate_, deviceChannels_, stepPitch,
                                             settings.loop);
    stream->Fill();  // ready before the first callback
    LogReadError(*stream);
  } else {
    sound = SoundFor(clip, pitchStep);
    if (sound->sampleCount == 0) return kNoVoice;  // shorter than one device frame at this pitch
    chunk = sound->chunk;
  }
  if (!chunk) {
    Log::Warning("audio: cannot prepare '" + clip->name() + "': " + Mix_GetError());
    return kNoVoice;
  }
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("audio: no free channel for '" + clip->name() + "'");
    return kNoVoice;
  }
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  slot.volume = ClampVolume(settings.volume);
  ApplyVolume(channel);
  // The effect goes on the idle channel first, so the stream is heard from its first callback.
  if (stream && Mix_RegisterEffect(channel, PlayStream, nullptr, stream.get()) == 0) {
    Log::Warning("audio: cannot stream '" + clip->name() + "': " + Mix_GetError());
    return kNoVoice;
  }
  // A streamed voice's channel runs until its stream has played out.
  if (Mix_PlayChannel(channel, chunk, settings.loop || stream ? -1 : 0) < 0) {
    if (stream) Mix_UnregisterAllEffects(channel);
    Log::Warning("audio: cannot play '" + clip->name() + "': " + Mix_GetError());
    return kNoVoice;
  }
  if (stream) feeder_.Add(stream);
  slot.voice = NewVoiceId();
  slot.sound = std::move(sound);
  slot.stream = std::move(stream);
  slot.playback = std::make_unique<VoicePlayback>(std::move(clip), stepPitch, settings.loop);
  voiceChannels_[slot.voice] = channel;
  return slot.voice;
}

void SdlMixer::Stop(VoiceId voice) {
  auto it = voiceChannels_.find(voice);
  if (it == voiceChannels_.end()) return;
  const int channel = it->second;
  Mix_HaltChannel(channel);
  Release(channel);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
  auto it = voiceChannels_.find(voice);
  if (it == voiceChannels_.end()) return;
  channels_[static_cast<std::size_t>(it->second)].volume = ClampVolume(volume);
  ApplyVolume(it->second);
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
  auto it = voiceChannels_.find(voice);
  return it != voiceChannels_.end() && Playing(it->second);
}

double SdlMixer::Position(VoiceId voice) const {
  auto it = voiceChannels_.find(voice);
  if (it == voiceChannels_.end() || !Playing(it->second)) return 0;
  return channels_[static_cast<std::size_t>(it->second)].playback->position();
}

void SdlMixer::Advance(double dt) {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& slot = channels_[i];
    if (slot.voice == kNoVoice) continue;
    if (slot.stream) LogReadError(*slot.stream);
    if (!Playing(static_cast<int>(i)))
      Release(static_cast<int>(i));
    else
      slot.playback->Advance(dt);
  }
  // Converted sounds of clips nobody holds any more go once no channel plays them.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.clip.expired(); });
}

std::shared_ptr<SdlMixer::Sound> SdlMixer::SoundFor(const std::shared_ptr<const AudioClip>& clip,
                                                    int pitchStep) {
  if (clip->sampleRate() == deviceRate_ && clip->channels() == deviceChannels_ &&
      pitchStep == static_cast<int>(kPitchSteps)) {
    // Already in the device's format: no copy. Not cached, as the sound holds its clip.
    return std::make_shared<Sound>(clip);
  }
  CacheEntry& entry = cache_[{clip->id(), pitchStep}];
  if (!entry.sound) {
    entry.clip = clip;
    entry.sound = std::make_shared<Sound>(
        ResampleClip(*clip, deviceRate_, deviceChannels_, pitchStep / kPitchSteps));
  }
  return entry.sound;
}

bool SdlMixer::Playing(int channel) const {
  const Channel& slot = channels_[static_cast<std::size_t>(channel)];
  return Mix_Playing(channel) != 0 && !(slot.stream && slot.stream->finished());
}

int SdlMixer::FreeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const int channel = static_cast<int>(i);
    if (channels_[i].voice == kNoVoice) return channel;
    if (!Playing(channel)) {
      Release(channel);
      return channel;
    }
  }
  if (channels_.size() >= kMaxChannels) return -1;
  const int first = static_cast<int>(channels_.size());
  const int count = std::min(static_cast<int>(channels_.size()) * 2, kMaxChannels);
  channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(count)));
  return static_cast<int>(channels_.size()) > first ? first : -1;
}

void SdlMixer::Release(int channel) {
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  if (slot.stream) {
    // Once halted and without its effect, the callback no longer touches the stream.
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
    feeder_.Remove(slot.stream.get());
  }
  voiceChannels_.erase(slot.voice);
  slot = Channel{};
}

void SdlMixer::ApplyVolume(int channel) {
  const float volume = channels_[static_cast<std::size_t>(channel)].volume;
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace engine
