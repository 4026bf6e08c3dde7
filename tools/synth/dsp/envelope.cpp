/*
 * Computes loudness curves as pure functions of time: nothing is stored between calls, so samples
 * can be evaluated in any order.
 */
#include "dsp/envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {

Adsr::Adsr(double attackSeconds, double decaySeconds, double sustainLevel, double releaseSeconds)
    : attack_(attackSeconds),
      decay_(decaySeconds),
      sustain_(sustainLevel),
      release_(releaseSeconds) {}

double Adsr::HeldAt(double seconds) const {
  // With an attack of 0, a time of 0 or later skips this division.
  if (seconds < attack_) return seconds / attack_;
  const double intoDecay = seconds - attack_;
  if (intoDecay < decay_) return 1.0 - (1.0 - sustain_) * (intoDecay / decay_);
  return sustain_;
}

double Adsr::At(double seconds, double gateSeconds) const {
  if (seconds < 0.0) return 0.0;
  if (seconds < gateSeconds) return HeldAt(seconds);
  const double intoRelease = seconds - gateSeconds;
  if (intoRelease >= release_) return 0.0;
  // A gate of 0.4 s on a 0.8 s attack releases from 0.5 rather than the sustain level, so an early
  // release does not jump.
  return HeldAt(gateSeconds) * (1.0 - intoRelease / release_);
}

double Strike(double seconds, double attackSeconds, double halfLifeSeconds) {
  if (seconds < 0.0) return 0.0;
  if (seconds < attackSeconds) return seconds / attackSeconds;
  return std::exp2(-(seconds - attackSeconds) / halfLifeSeconds);
}

}  // namespace synth
