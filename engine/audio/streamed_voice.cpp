/*
 * Converts a clip on a filling thread and passes the samples to the audio callback through a ring.
 * Fill writes blocks from the current reader, opening a new one for each loop pass; Play drains
 * the ring and pads with silence. The end and the first error cross threads as atomic flags, set
 * after the data they announce.
 */
#include "engine/audio/streamed_voice.h"

#include <algorithm>

namespace engine {
namespace {

// A second in the ring rides out a busy worker; one read gives a twentieth of it.
constexpr int kRingDivisor = 1;
constexpr int kBlockDivisor = 20;

}  // namespace

StreamedVoice::StreamedVoice(std::shared_ptr<const AudioClip> clip, int rate, int channels,
                             float pitch, bool loop)
    : clip_(std::move(clip)),
      rate_(rate),
      channels_(channels),
      pitch_(pitch),
      loop_(loop),
      ring_(static_cast<std::size_t>(rate / kRingDivisor * channels)),
      block_(static_cast<std::size_t>(rate / kBlockDivisor * channels)) {
  Open();
}

void StreamedVoice::Open() {
  reader_ =
      std::make_unique<ResamplingReader>(clip_->OpenReader(), *clip_, rate_, channels_, pitch_);
}

void StreamedVoice::Fill() {
  const auto frame = static_cast<std::size_t>(channels_);
  while (!ended_.load(std::memory_order_relaxed)) {
    // Whole frames only, so channels never swap: in stereo, space for 7 samples gives 6.
    const std::size_t room = std::min(ring_.space(), block_.size()) / frame * frame;
    if (room == 0) return;
    const std::span<std::int16_t> block(block_.data(), room);
    std::size_t got = reader_->Read(block);
    // A loop starts its next pass in the same block; a pass that gives nothing would never end.
    while (got < room && loop_ && reader_->frames() > 0) {
      // Open replaces the reader, and its error would go with it.
      KeepError();
      Open();
      got += reader_->Read(block.subspan(got));
    }
    KeepError();
    ring_.Write(block.first(got));
    if (got < room) ended_.store(true, std::memory_order_release);
  }
}

void StreamedVoice::KeepError() {
  // Once errorReady_ is set another thread may read error_, so later errors are dropped.
  if (reader_->error().empty() || errorReady_.load(std::memory_order_relaxed)) return;
  error_ = reader_->error();
  errorReady_.store(true, std::memory_order_release);
}

void StreamedVoice::Play(std::span<std::int16_t> out) {
  // Loaded before the ring is read: loaded after, it could already cover last samples that arrived
  // behind a short read, and the voice would finish with them unheard.
  const bool ended = ended_.load(std::memory_order_acquire);
  const std::size_t got = ring_.Read(out);
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), std::int16_t{0});
  if (ended && got < out.size()) finished_.store(true, std::memory_order_release);
}

std::optional<std::string> StreamedVoice::TakeError() {
  if (errorTaken_ || !errorReady_.load(std::memory_order_acquire)) return std::nullopt;
  errorTaken_ = true;
  return error_;
}

}  // namespace engine
