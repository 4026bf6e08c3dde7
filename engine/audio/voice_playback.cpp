#include "engine/audio/voice_playback.h"

#include <cmath>

namespace engine {
namespace {

// Summed frame times drift by rounding; an end this close counts as reached.
constexpr double kEndTolerance = 1e-9;

}  // namespace

VoicePlayback::VoicePlayback(std::shared_ptr<const AudioClip> clip, float pitch, bool loop)
    : clip_(std::move(clip)), pitch_(pitch), loop_(loop), finished_(clip_->length() <= 0) {}

void VoicePlayback::Advance(double dt) {
  if (finished_ || dt <= 0) return;
  const double length = clip_->length();
  if (loop_) {
    position_ = std::fmod(position_ + dt * pitch_, length);
    playedFor_ += dt;
    return;
  }
  const double untilEnd = (length - position_) / pitch_;
  if (dt >= untilEnd - kEndTolerance) {
    playedFor_ += untilEnd;
    position_ = length;
    finished_ = true;
    return;
  }
  position_ += dt * pitch_;
  playedFor_ += dt;
}

}  // namespace engine
