#pragma once

namespace engine {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1). Back and Elastic swing
// outside 0..1 on purpose; the others stay inside it.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The ease of a tween that sets none: quick start, gentle stop, never past the end value, so a
// count-up shows its final number last.
constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
