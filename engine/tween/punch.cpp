#include "engine/tween/punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Signed size of keyframe k (0 = start, vibrato + 1 = rest), as a fraction of the punch.
float Keyframe(int k, int vibrato, float elasticity) {
  if (k <= 0 || k > vibrato) return 0;
  if (k % 2 == 1) return 1 - static_cast<float>(k - 1) / vibrato;
  return -elasticity * (1 - static_cast<float>(k - 2) / vibrato);
}

}  // namespace

Vec3 PunchOffset(Vec3 punch, float t, int vibrato, float elasticity) {
  vibrato = std::max(1, vibrato);
  elasticity = Clamp01(elasticity);
  t = Clamp01(t);
  const int pieces = vibrato + 1;
  const int k = std::min(pieces - 1, static_cast<int>(t * pieces));
  const float within = t * pieces - k;
  // Sine-shaped between keyframes, so each swing slows at its turning point.
  const float smooth = (1 - std::cos(within * std::numbers::pi_v<float>)) / 2;
  const float a = Keyframe(k, vibrato, elasticity);
  const float b = Keyframe(k + 1, vibrato, elasticity);
  return punch * (a + (b - a) * smooth);
}

}  // namespace engine
