/*
 * Converts a clip to an output rate, channel count and pitch by walking its input at a fractional
 * step per output frame. Each output frame is blended from two neighbouring input frames, held in
 * a window that slides forward over a source that cannot rewind. When rate and channels already
 * match, samples pass straight through. A source failure is remembered, and zeros then fill the
 * output so its length stays as computed.
 */
#include "engine/audio/resample.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Input frames held at once; enough for any pitch (at most some hundred frames per output frame).
constexpr std::size_t kWindowFrames = 4096;

// From 22050 Hz to 44100 Hz at pitch 1 the step is 0.5, so 100 input frames become 200; pitch 2
// makes the step 1 and the count 100.
double StepOf(int inRate, int outRate, float pitch) {
  return static_cast<double>(inRate) * pitch / outRate;
}

}  // namespace

// Rounding down keeps the last position inside the input: 10 frames at step 3 give 3, read at 0, 3
// and 6.
std::size_t ResampledFrames(std::size_t inFrames, int inRate, int outRate, float pitch) {
  return static_cast<std::size_t>(std::floor(inFrames / StepOf(inRate, outRate, pitch)));
}

// Later initialisers use earlier members, so the declaration order in the class matters.
ResamplingReader::ResamplingReader(std::unique_ptr<SampleReader> source, const AudioClip& clip,
                                   int outRate, int outChannels, float pitch)
    : source_(std::move(source)),
      inFrames_(clip.frames()),
      inChannels_(clip.channels()),
      outChannels_(outChannels),
      step_(StepOf(clip.sampleRate(), outRate, pitch)),
      outFrames_(ResampledFrames(inFrames_, clip.sampleRate(), outRate, pitch)),
      direct_(step_ == 1 && inChannels_ == outChannels_),
      window_(direct_
                  ? 0
                  : std::min(kWindowFrames, inFrames_) * static_cast<std::size_t>(inChannels_)) {}

void ResamplingReader::FailSource() {
  failed_ = true;
  Fail(source_->error().empty() ? "the sound ends early" : source_->error());
}

// Makes input frames first..last (at most two apart) readable from the window, reading on from the
// source as far as the window holds.
bool ResamplingReader::Cover(std::size_t first, std::size_t last) {
  const std::size_t capacity = window_.size() / static_cast<std::size_t>(inChannels_);
  if (first >= windowStart_ && last < windowStart_ + windowFrames_) return true;
  const auto channels = static_cast<std::size_t>(inChannels_);
  std::size_t kept = 0;
  // If the window holds frames 0 to 4095 and 4095 and 4096 are wanted, kept is 1: frame 4095 moves
  // to the front and reading resumes at 4096.
  if (first < windowStart_ + windowFrames_) {
    // Frames still needed move to the front.
    kept = windowStart_ + windowFrames_ - first;
    std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>((first - windowStart_) * channels),
                kept * channels, window_.begin());
  } else {
    // A high pitch skips frames: read past them.
    std::size_t skip = first - (windowStart_ + windowFrames_);
    // No old frame is needed here, so the window serves as scratch space for the skipped ones.
    while (skip > 0) {
      const std::size_t frames = std::min(skip, capacity);
      const std::span<std::int16_t> part(window_.data(), frames * channels);
      if (source_->Read(part) != part.size()) return false;
      skip -= frames;
    }
  }
  windowStart_ = first;
  const std::size_t wanted = std::min(capacity, inFrames_ - first) - kept;
  const std::span<std::int16_t> rest(window_.data() + kept * channels, wanted * channels);
  windowFrames_ = kept + source_->Read(rest) / channels;
  // A short read counts as a failure only once a frame needed now is missing; what did arrive
  // still plays.
  return last < windowStart_ + windowFrames_;
}

double ResamplingReader::SampleAt(std::size_t frame, int channel) const {
  const std::int16_t* in = window_.data() + (frame - windowStart_) * inChannels_;
  if (outChannels_ == 1 && inChannels_ == 2) return (in[0] + in[1]) / 2.0;
  return in[channel % inChannels_];
}

std::size_t ResamplingReader::Read(std::span<std::int16_t> out) {
  const auto channels = static_cast<std::size_t>(outChannels_);
  const std::size_t count = std::min(out.size() / channels, outFrames_ - next_);
  if (direct_) {
    // Already in the device's format (the usual music track): the samples as they are read.
    const std::span<std::int16_t> part = out.first(count * channels);
    const std::size_t got = failed_ ? 0 : source_->Read(part);
    next_ += count;
    if (got < part.size() && !failed_) FailSource();
    std::fill(part.begin() + static_cast<std::ptrdiff_t>(got), part.end(), std::int16_t{0});
    return part.size();
  }
  for (std::size_t k = 0; k < count; ++k, ++next_) {
    std::int16_t* frame = out.data() + k * channels;
    const double source = next_ * step_;
    const auto i0 = static_cast<std::size_t>(source);
    // The last input frame has no successor and is paired with itself.
    const std::size_t i1 = i0 + 1 < inFrames_ ? i0 + 1 : i0;
    // FailSource sets failed_, so this same frame already comes out silent and the source is not
    // read again.
    if (!failed_ && !Cover(i0, i1)) FailSource();
    if (failed_) {
      std::fill_n(frame, channels, std::int16_t{0});
      continue;
    }
    const double frac = source - static_cast<double>(i0);
    for (int c = 0; c < outChannels_; ++c) {
      // At step 0.5, output frame 3 lies at 1.5, so inputs 1 and 2 with values 100 and 200 give
      // 150.
      const double value = SampleAt(i0, c) + (SampleAt(i1, c) - SampleAt(i0, c)) * frac;
      frame[c] = static_cast<std::int16_t>(std::lround(value));
    }
  }
  return count * channels;
}

std::vector<std::int16_t> ResampleClip(const AudioClip& clip, int outRate, int outChannels,
                                       float pitch) {
  ResamplingReader reader(std::make_unique<SpanSampleReader>(clip.samples()), clip, outRate,
                          outChannels, pitch);
  std::vector<std::int16_t> out(reader.frames() * static_cast<std::size_t>(outChannels));
  reader.Read(out);
  return out;
}

}  // namespace engine
