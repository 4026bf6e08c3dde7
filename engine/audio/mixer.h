#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// A playing instance of a clip. Ids are unique across all mixers of the process, so an id kept
// from a mixer that has since been replaced simply reads as not playing.
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  float volume = 1;  // 0..1, clamped by the mixer
  float pitch = 1;   // playback speed; positive, clamped into kMinPitch..kMaxPitch
  bool loop = false;
};

inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 10.0f;

// Plays clips on voices. The frame loop calls Advance once per frame with the frame's real
// (unscaled) duration, as a device plays in real time; positions and the ends of one-shots
// follow it.
class Mixer {
 public:
  virtual ~Mixer() = default;

  // The mixer every audio source plays on; a SilentMixer until another is installed.
  static Mixer& Current();
  // Replaces the current mixer (null installs a fresh SilentMixer). Voices of the old one end
  // with it. Install null before shutting SDL down so a device mixer closes in time.
  static void Install(std::unique_ptr<Mixer> mixer);

  // Starts `clip` on a new voice. Returns kNoVoice when nothing can play (no or empty clip,
  // non-positive pitch, no channel left); that is not an error for the caller.
  virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
  // Ends a voice at once; unknown or finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the voice's clip; 0 for a voice that is not playing.
  virtual double Position(VoiceId voice) const = 0;

  virtual void Advance(double dt) = 0;

 protected:
  static VoiceId NewVoiceId();
};

// Clamps a volume into 0..1 (NaN reads as silence).
float ClampVolume(float volume);
// Clamps a positive pitch into kMinPitch..kMaxPitch; 0, negative and NaN give 0 (cannot play).
float ClampPitch(float pitch);

}  // namespace engine
