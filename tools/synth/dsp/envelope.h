#pragma once

namespace synth {

// Attack-decay-sustain-release, evaluated at a time since the note began. The gate is how long
// the note is held; the release starts from whatever level the envelope had reached then.
class Adsr {
 public:
  Adsr(double attackSeconds, double decaySeconds, double sustainLevel, double releaseSeconds);

  double At(double seconds, double gateSeconds) const;
  // Total length of a note held for the gate, release included.
  double Length(double gateSeconds) const { return gateSeconds + release_; }

 private:
  double HeldAt(double seconds) const;

  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

// A struck sound: a short linear rise, then an exponential fall that halves every halfLife.
double Strike(double seconds, double attackSeconds, double halfLifeSeconds);

}  // namespace synth
