/*
 * Computes eased progress from a curve and a time. ApplyEase settles the ends and NaN itself, so
 * Evaluate sees only values strictly between 0 and 1. The work is done in double and narrowed to
 * float once, at the end.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Sets how far the Back curves swing out: InBack dips to about -0.1 near t = 0.42.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// One sine period spans 0.3 of the progress here, and 0.225 for kElasticInOut, whose formulas use
// 20 * t.
constexpr double kElastic = 2 * std::numbers::pi / 3;
constexpr double kElasticInOut = 2 * std::numbers::pi / 4.5;

double Evaluate(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875.
      return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic:
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5
                 ? std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                 : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * kElastic);
    case Ease::OutElastic:
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * kElastic) + 1;
    case Ease::InOutElastic:
      return t < 0.5
                 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                 : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut) / 2 + 1;
  }
  return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also NaN
  // Exact ends matter for Elastic: the OutElastic formula gives about 1.0005 at t = 1.
  if (t >= 1) return 1;
  return static_cast<float>(Evaluate(ease, t));
}

}  // namespace engine
