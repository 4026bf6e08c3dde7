/*
 * Checks ResampleClip by value and by length: one table compares whole outputs for small hand-made
 * clips, and a sweep of pitches checks only how long the result is.
 */
#include "engine/audio/resample.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Samples = std::vector<std::int16_t>;

TEST(ResampleClip, ConvertsRateChannelsAndPitch) {
  struct Case {
    const char* label;
    int inRate, inChannels;
    Samples in;
    int outRate, outChannels;
    float pitch;
    Samples expected;
  };
  // Each output frame reads the input at its index times inRate * pitch / outRate. At pitch 0.5
  // that is 0, 0.5, 1 and 1.5, giving 0, 50, 100 and 100, as the last frame is held.
  const Case cases[] = {
      {"same format is a copy", 8000, 1, {1, 2, 3, 4}, 8000, 1, 1, {1, 2, 3, 4}},
      {"mono to stereo duplicates", 8000, 1, {5, -5}, 8000, 2, 1, {5, 5, -5, -5}},
      {"stereo to mono averages", 8000, 2, {10, 20, -4, 0}, 8000, 1, 1, {15, -2}},
      {"pitch 2 skips every other frame", 8000, 1, {0, 10, 20, 30}, 8000, 1, 2, {0, 20}},
      {"double rate interpolates", 4000, 1, {0, 100, 200}, 8000, 1, 1, {0, 50, 100, 150, 200, 200}},
      {"pitch 0.5 doubles the length", 8000, 1, {0, 100}, 8000, 1, 0.5f, {0, 50, 100, 100}},
      {"extremes stay in range",
       8000,
       1,
       {32767, -32768},
       16000,
       1,
       1,
       {32767, -1, -32768, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioClip clip("c", c.inRate, c.inChannels, c.in);
    EXPECT_EQ(ResampleClip(clip, c.outRate, c.outChannels, c.pitch), c.expected);
  }
}

TEST(ResampleClip, LengthScalesWithPitch) {
  AudioClip clip("c", 22050, 2, Samples(22050 * 2));  // one second
  for (float pitch : {0.95f, 1.0f, 1.05f, 3.0f}) {
    SCOPED_TRACE(pitch);
    const auto out = ResampleClip(clip, 44100, 2, pitch);
    // Dividing by 2 turns samples into stereo frames; the tolerance is two output frames.
    EXPECT_NEAR(out.size() / 2 / 44100.0, 1.0 / pitch, 1.0 / 44100 * 2);
  }
}

}  // namespace
}  // namespace engine
