#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sample_reader.h"

namespace engine {

// Decoded sound: interleaved 16-bit samples at a sample rate. Clips are shared and immutable
// (std::shared_ptr<const AudioClip>); a voice keeps its clip alive while it plays.
class AudioClip {
 public:
  // Throws std::invalid_argument on a non-positive rate, a channel count other than 1 or 2, or a
  // sample count that is not a whole number of frames.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
  // A clip of `frames` frames that `open` reads when its samples are first needed (a long track
  // nobody plays costs no memory). A read that fails gives silence (no samples), logged once.
  // `streamed`: a device mixer reads it block by block as it plays rather than holding it whole;
  // `open` may then be called on another thread.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            SampleReaderFactory open, bool streamed = false);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // All the samples, read and kept on the first call of a clip with a reader.
  const std::vector<std::int16_t>& samples() const;
  std::size_t frames() const { return frames_; }
  bool streamed() const { return streamed_; }
  // Duration in seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Unique for the life of the process, so caches never confuse a freed clip with a new one.
  std::uint64_t id() const { return id_; }

  // Reads the clip from its start: a clip with a reader opens it anew (what samples() kept is not
  // used), others read their samples.
  std::unique_ptr<SampleReader> OpenReader() const;
  // Logs a failed read of this clip, the first one only: a track that cannot be read plays as
  // silence without an error every time it loops.
  void ReportReadError(std::string_view error) const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  SampleReaderFactory open_;
  bool streamed_ = false;
  mutable std::vector<std::int16_t> samples_;
  mutable bool read_ = false;  // samples_ holds what the reader gave
  mutable bool errorReported_ = false;
  std::uint64_t id_;
};

}  // namespace engine
