#include "engine/audio/audio_clip.h"

#include <atomic>
#include <stdexcept>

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
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': partial frame");
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::function<std::vector<std::int16_t>()> decode)
    : AudioClip(std::move(name), sampleRate, channels, {}) {
  frames_ = frames;
  decode_ = std::move(decode);
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (decode_) {
    std::vector<std::int16_t> decoded = decode_();
    decode_ = nullptr;
    if (decoded.size() == frames_ * static_cast<std::size_t>(channels_))
      samples_ = std::move(decoded);
  }
  return samples_;
}

}  // namespace engine
