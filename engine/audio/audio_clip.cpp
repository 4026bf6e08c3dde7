/*
 * Builds decoded sounds in two forms: one holds its samples from the start, the other holds a
 * factory that opens a reader on demand. Both pass through the same checks and draw an id from one
 * process-wide counter. Samples of the second form are loaded on first request and kept, while
 * readers opened for it go back to the factory.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {

std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(0),
      samples_(std::move(samples)),
      id_(NextClipId()) {
  if (sampleRate_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': bad sample rate");
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': only mono or stereo is supported");
  // The channel check has to come first, as it keeps this divisor from being zero.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': partial frame");
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     SampleReaderFactory open, bool streamed)
    : AudioClip(std::move(name), sampleRate, channels, {}) {
  // The delegated constructor saw no samples and set 0 frames; samples() sizes its buffer from the
  // count stored here.
  frames_ = frames;
  open_ = std::move(open);
  streamed_ = streamed;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (open_ && !read_) {
    // Set before reading, so a failed read is not tried again and later calls return the empty
    // vector.
    read_ = true;
    // Straight into the kept vector: a long track is never in memory twice.
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
    const std::unique_ptr<SampleReader> reader = open_();
    if (reader->Read(samples_) != samples_.size()) {
      ReportReadError(reader->error().empty() ? "it ends early" : reader->error());
      samples_ = {};
    }
  }
  return samples_;
}

std::unique_ptr<SampleReader> AudioClip::OpenReader() const {
  if (open_) return open_();
  return std::make_unique<SpanSampleReader>(samples_);
}

void AudioClip::ReportReadError(std::string_view error) const {
  if (errorReported_) return;
  errorReported_ = true;
  Log::Error("cannot read the sound " + name_ + " again: " + std::string(error));
}

}  // namespace engine
