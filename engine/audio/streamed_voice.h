#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/resample.h"
#include "engine/audio/sample_ring.h"

namespace engine {

// One voice of a streamed clip, in a device's rate and channel count at a pitch: a worker reads
// the clip block by block into a small ring (again from its start at each loop), the audio
// callback plays from the ring. What it plays equals the whole clip converted at once, repeated
// when it loops. A clip that cannot be read plays as silence for its length.
class StreamedVoice {
 public:
  StreamedVoice(std::shared_ptr<const AudioClip> clip, int rate, int channels, float pitch,
                bool loop);

  // Worker (or the thread that made the voice, before it shares it): tops the ring up.
  void Fill();
  // Audio callback: the next samples, silence where the ring has run dry.
  void Play(std::span<std::int16_t> out);

  // A one-shot has played to its end.
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // The first read error, once; then nothing. Called by one thread only.
  std::optional<std::string> TakeError();
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

 private:
  void Open();
  void KeepError();

  std::shared_ptr<const AudioClip> clip_;
  int rate_;
  int channels_;
  float pitch_;
  bool loop_;
  std::unique_ptr<ResamplingReader> reader_;  // the pass being read
  SampleRing ring_;
  std::vector<std::int16_t> block_;  // what one read gives the ring
  std::string error_;                // written once by the filling thread, before errorReady_
  std::atomic<bool> errorReady_{false};
  bool errorTaken_ = false;
  std::atomic<bool> ended_{false};  // the last sample is in the ring
  std::atomic<bool> finished_{false};
};

}  // namespace engine
