/*
 * Checks that a clip's length is frames divided by rate, and that impossible rates, channel counts
 * or sample counts throw.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(AudioClip, LengthFollowsFramesAndRate) {
  // 8000 samples over two channels are 4000 frames, one second at 4000 Hz.
  AudioClip stereo("s", 4000, 2, std::vector<std::int16_t>(8000));
  EXPECT_EQ(stereo.frames(), 4000u);
  EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
  AudioClip empty("e", 8000, 1, {});
  EXPECT_DOUBLE_EQ(empty.length(), 0.0);
  // Ids belong to the object, not to its name or contents.
  EXPECT_NE(AudioClip("a", 8000, 1, {}).id(), AudioClip("a", 8000, 1, {}).id());
}

TEST(AudioClip, RejectsImpossibleShapes) {
  struct Case {
    int rate;
    int channels;
    std::size_t samples;
  };
  for (const Case& c :
       {Case{0, 1, 2}, Case{-8000, 1, 2}, Case{8000, 0, 2}, Case{8000, 3, 3}, Case{8000, 2, 3}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.samples);
    EXPECT_THROW(AudioClip("bad", c.rate, c.channels, std::vector<std::int16_t>(c.samples)),
                 std::invalid_argument);
  }
}

}  // namespace
}  // namespace engine
