#include "dsp/echo.h"

#include <vector>

#include "dsp/filter.h"

namespace synth {

void AddLoopedEcho(AudioBuffer& loop, double delaySeconds, float feedback, float wet,
                   double dampingHz) {
  const std::size_t frames = loop.Frames();
  const std::size_t delay = FramesFor(delaySeconds);
  if (frames == 0 || delay == 0) return;
  std::vector<float> repeats(frames, 0.0f);
  LowPass damping(dampingHz);
  // The first pass round the loop fills in the repeats that wrap from the end; by the second the
  // state is what an endless repetition would have, so only the second pass is kept.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t n = 0; n < frames; ++n) {
      const std::size_t from = (n + frames - delay % frames) % frames;
      repeats[n] = damping.Process(loop.samples[from] + feedback * repeats[from]);
    }
  }
  for (std::size_t n = 0; n < frames; ++n) loop.samples[n] += wet * repeats[n];
}

}  // namespace synth
