#include "engine/audio/mixer.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/silent_mixer.h"

namespace engine {
namespace {

std::unique_ptr<Mixer>& CurrentSlot() {
  static std::unique_ptr<Mixer> mixer = std::make_unique<SilentMixer>();
  return mixer;
}

}  // namespace

Mixer& Mixer::Current() {
  return *CurrentSlot();
}

void Mixer::Install(std::unique_ptr<Mixer> mixer) {
  if (!mixer) mixer = std::make_unique<SilentMixer>();
  // The old mixer goes after the new one is in place, so nothing sees an empty slot.
  CurrentSlot().swap(mixer);
}

VoiceId Mixer::NewVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next.fetch_add(1);
}

float ClampVolume(float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

float ClampPitch(float pitch) {
  return pitch > 0 ? std::clamp(pitch, kMinPitch, kMaxPitch) : 0.0f;
}

}  // namespace engine
