/*
 * Runs voices on a clock alone. Play adds a log record and a voice holding that record's index;
 * Advance moves each voice and copies its played time into the log; End closes the record when a
 * voice runs out or is stopped. Records are never removed, so the indexes stay valid as the log
 * grows.
 */
#include "engine/audio/silent_mixer.h"

namespace engine {

VoiceId SilentMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  const float pitch = ClampPitch(settings.pitch);
  if (!clip || clip->length() <= 0 || pitch <= 0) return kNoVoice;
  const VoiceId id = NewVoiceId();
  const float volume = ClampVolume(settings.volume);
  // Logged before the voice is stored: its index is then size - 1, and the clip's name is read
  // before the clip is moved away.
  log_.push_back({clip->name(), id, now_, volume, pitch, settings.loop, 0, false});
  voices_.emplace(
      id, Voice{VoicePlayback(std::move(clip), pitch, settings.loop), volume, log_.size() - 1});
  return id;
}

void SilentMixer::Stop(VoiceId voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) End(it);
}

void SilentMixer::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = ClampVolume(volume);
}

bool SilentMixer::IsPlaying(VoiceId voice) const {
  return voices_.contains(voice);
}

double SilentMixer::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.playback.position();
}

float SilentMixer::VoiceVolume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.volume;
}

std::vector<VoiceId> SilentMixer::PlayingVoices() const {
  std::vector<VoiceId> ids;
  for (const auto& [id, voice] : voices_) ids.push_back(id);
  return ids;
}

void SilentMixer::Advance(double dt) {
  if (dt <= 0) return;
  now_ += dt;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& voice = it->second;
    voice.playback.Advance(dt);
    // A one-shot counts only up to its end: 3 s at pitch 1.5, advanced by 5 s, logs 2 s.
    log_[voice.logIndex].duration = voice.playback.playedFor();
    // End erases the voice, so the iterator steps on first.
    if (voice.playback.finished())
      End(it++);
    else
      ++it;
  }
}

void SilentMixer::End(std::map<VoiceId, Voice>::iterator it) {
  PlayRecord& record = log_[it->second.logIndex];
  record.duration = it->second.playback.playedFor();
  record.ended = true;
  voices_.erase(it);
}

}  // namespace engine
