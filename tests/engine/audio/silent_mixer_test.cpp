/*
 * Tests the mixer that makes no sound but keeps full account of what would be heard. Time moves
 * only through Advance, so each test plays clips, steps the clock by known amounts and reads back
 * positions, volumes and the play log. The log outlives the voices, which is how ended or stopped
 * sounds are checked. The last test covers the process-wide current mixer and has to restore the
 * default when done.
 */
#include "engine/audio/silent_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/test_clips.h"

namespace engine {
namespace {

using audio_testing::ClipOfSeconds;

// One frame at 60 frames per second, in seconds.
constexpr double kFrame = 1.0 / 60;

// Advances in whole frames until `done` holds; returns the number of frames stepped.
template <class Done>
int FramesUntil(SilentMixer& mixer, Done done, int limit = 10000) {
  int frames = 0;
  // The limit keeps a voice that never ends from hanging the test; the returned count then equals
  // the limit and fails the comparison.
  while (!done() && frames < limit) {
    mixer.Advance(kFrame);
    ++frames;
  }
  return frames;
}

TEST(SilentMixer, OneShotsOverlapAndEachEndsOnItsOwn) {
  SilentMixer mixer;
  auto clip = ClipOfSeconds("click", 1.0);
  const VoiceId first = mixer.Play(clip, {0.5f, 1, false});
  mixer.Advance(0.5);
  const VoiceId second = mixer.Play(clip, {0.25f, 1, false});
  const VoiceId third = mixer.Play(clip, {1, 1, false});
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  mixer.Advance(0.25);
  // Voices are listed in the order they were started.
  EXPECT_EQ(mixer.PlayingVoices(), (std::vector<VoiceId>{first, second, third}));
  EXPECT_DOUBLE_EQ(mixer.Position(first), 0.75);
  EXPECT_DOUBLE_EQ(mixer.Position(second), 0.25);

  mixer.Advance(0.25);  // t = 1.0: the first is over
  EXPECT_FALSE(mixer.IsPlaying(first));
  EXPECT_TRUE(mixer.IsPlaying(second));
  // The second and third began at 0.5 and last 1 s, so they end exactly on this step. Quarter and
  // half seconds are exact in binary, so no rounding can delay the end.
  mixer.Advance(0.5);  // t = 1.5
  EXPECT_TRUE(mixer.PlayingVoices().empty());

  // Ended voices keep their records, in the order of the Play calls.
  ASSERT_EQ(mixer.log().size(), 3u);
  const PlayRecord& a = mixer.log()[0];
  const PlayRecord& b = mixer.log()[1];
  EXPECT_EQ(a.clip, "click");
  EXPECT_EQ(a.voice, first);
  EXPECT_DOUBLE_EQ(a.startTime, 0.0);
  EXPECT_FLOAT_EQ(a.volume, 0.5f);
  EXPECT_DOUBLE_EQ(a.duration, 1.0);
  EXPECT_TRUE(a.ended);
  EXPECT_DOUBLE_EQ(b.startTime, 0.5);
  EXPECT_FLOAT_EQ(b.volume, 0.25f);
  EXPECT_DOUBLE_EQ(b.duration, 1.0);
  EXPECT_DOUBLE_EQ(mixer.now(), 1.5);
}

TEST(SilentMixer, LoopKeepsPlayingAndWraps) {
  SilentMixer mixer;
  const VoiceId music = mixer.Play(ClipOfSeconds("theme", 2.0), {1, 1, true});
  // 1800 steps of 1/60 s add up to 30 s with a little rounding, hence the tolerances below.
  for (int i = 0; i < 60 * 30; ++i) mixer.Advance(kFrame);
  EXPECT_TRUE(mixer.IsPlaying(music));
  mixer.Advance(0.5);  // 30 s is 15 whole loops
  EXPECT_NEAR(mixer.Position(music), 0.5, 1e-6);
  EXPECT_FALSE(mixer.log()[0].ended);
  // For a loop the duration is the time heard so far, not the length of the clip.
  EXPECT_NEAR(mixer.log()[0].duration, 30.5, 1e-6);
  EXPECT_TRUE(mixer.log()[0].loop);
}

TEST(SilentMixer, PitchScalesHowLongAOneShotLasts) {
  struct Case {
    double length;
    float pitch;
    int frames;  // 60 fps frames until it has ended
  };
  // A voice ends in the first frame that reaches its end, so the count rounds up: 1 s at pitch
  // 1.05 lasts 57.14 frames and gives 58, and at 0.95 it lasts 63.16 and gives 64.
  for (const Case& c : {Case{1.0, 1, 60}, Case{1.0, 2, 30}, Case{1.0, 0.5f, 120}, Case{0.5, 3, 10},
                        Case{1.0, 1.05f, 58}, Case{1.0, 0.95f, 64}}) {
    SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
    SilentMixer mixer;
    const VoiceId voice = mixer.Play(ClipOfSeconds("fx", c.length), {1, c.pitch, false});
    EXPECT_EQ(FramesUntil(mixer, [&] { return !mixer.IsPlaying(voice); }), c.frames);
    EXPECT_FLOAT_EQ(mixer.log()[0].pitch, c.pitch);
    // The log holds the true playing time, not the whole frames stepped: 0.952 s at pitch 1.05,
    // although 58 frames are 0.967 s.
    EXPECT_NEAR(mixer.log()[0].duration, c.length / c.pitch, 1e-6);
    EXPECT_TRUE(mixer.log()[0].ended);
  }
}

TEST(SilentMixer, PositionAdvancesAtThePitch) {
  SilentMixer mixer;
  const VoiceId voice = mixer.Play(ClipOfSeconds("fx", 4.0), {1, 3, false});
  mixer.Advance(0.5);
  EXPECT_DOUBLE_EQ(mixer.Position(voice), 1.5);
}

TEST(SilentMixer, VolumeIsClampedAndFollowsChanges) {
  SilentMixer mixer;
  auto clip = ClipOfSeconds("theme", 5.0);
  const VoiceId loud = mixer.Play(clip, {1.5f, 1, true});
  const VoiceId negative = mixer.Play(clip, {-1, 1, true});
  // NaN compares false with everything, so an ordinary clamp would let it through; it has to come
  // out as 0.
  const VoiceId nan = mixer.Play(clip, {std::numeric_limits<float>::quiet_NaN(), 1, true});
  EXPECT_FLOAT_EQ(mixer.VoiceVolume(loud), 1);
  EXPECT_FLOAT_EQ(mixer.VoiceVolume(negative), 0);
  EXPECT_FLOAT_EQ(mixer.VoiceVolume(nan), 0);

  // A crossfade writes the volume every frame; the log keeps the starting volume.
  for (int step = 1; step <= 10; ++step) {
    // Falls from 0.9 to 0 over the ten steps.
    mixer.SetVolume(loud, 1 - step / 10.0f);
    mixer.Advance(kFrame);
  }
  EXPECT_NEAR(mixer.VoiceVolume(loud), 0, 1e-6);
  EXPECT_TRUE(mixer.IsPlaying(loud));  // silent is not stopped
  mixer.SetVolume(loud, 7);
  EXPECT_FLOAT_EQ(mixer.VoiceVolume(loud), 1);
  // The logged volume is the clamped 1, not the 1.5 that was asked for.
  EXPECT_FLOAT_EQ(mixer.log()[0].volume, 1);
}

TEST(SilentMixer, PitchIsClampedIntoItsRange) {
  SilentMixer mixer;
  auto clip = ClipOfSeconds("fx", 1.0);
  // Positive pitches outside the range are pulled to the nearest limit and still play, unlike
  // zero, negative or NaN ones, which are refused.
  mixer.Play(clip, {1, 1000, false});
  mixer.Play(clip, {1, 0.0001f, false});
  EXPECT_FLOAT_EQ(mixer.log()[0].pitch, kMaxPitch);
  EXPECT_FLOAT_EQ(mixer.log()[1].pitch, kMinPitch);
}

TEST(SilentMixer, NothingPlaysWithoutAPlayableClipOrPitch) {
  SilentMixer mixer;
  auto clip = ClipOfSeconds("fx", 1.0);
  EXPECT_EQ(mixer.Play(nullptr, {}), kNoVoice);
  EXPECT_EQ(mixer.Play(ClipOfSeconds("empty", 0), {}), kNoVoice);
  for (float pitch : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(pitch);
    EXPECT_EQ(mixer.Play(clip, {1, pitch, false}), kNoVoice);
  }
  // A refused Play leaves no record, so the log counts only sounds that really started.
  EXPECT_TRUE(mixer.log().empty());
  EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
}

TEST(SilentMixer, StopEndsAVoiceAtOnce) {
  SilentMixer mixer;
  const VoiceId music = mixer.Play(ClipOfSeconds("theme", 3.0), {0.8f, 1, true});
  mixer.Advance(1.25);
  mixer.Stop(music);
  EXPECT_FALSE(mixer.IsPlaying(music));
  EXPECT_DOUBLE_EQ(mixer.Position(music), 0);
  EXPECT_FLOAT_EQ(mixer.VoiceVolume(music), 0);
  EXPECT_TRUE(mixer.log()[0].ended);
  // The record closes at the moment of the stop, before the 3 s clip has run through once.
  EXPECT_DOUBLE_EQ(mixer.log()[0].duration, 1.25);
  mixer.SetVolume(music, 1);  // a stopped voice is ignored
  mixer.Stop(music);
  mixer.Stop(12345678);
  // Time going on after the stop must not lengthen the closed record.
  mixer.Advance(1);
  EXPECT_DOUBLE_EQ(mixer.log()[0].duration, 1.25);
}

TEST(SilentMixer, NonPositiveStepsLeaveTheClockAlone) {
  SilentMixer mixer;
  const VoiceId voice = mixer.Play(ClipOfSeconds("fx", 1.0), {});
  mixer.Advance(0);
  // A negative step must not turn the clock back.
  mixer.Advance(-3);
  EXPECT_DOUBLE_EQ(mixer.now(), 0);
  EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(CurrentMixer, DefaultsToSilentAndCanBeReplaced) {
  // Puts the default mixer in place first, so a mixer installed by an earlier test cannot affect
  // this one.
  Mixer::Install(nullptr);
  auto* silent = dynamic_cast<SilentMixer*>(&Mixer::Current());
  ASSERT_NE(silent, nullptr);
  const VoiceId voice = silent->Play(ClipOfSeconds("theme", 1.0), {1, 1, true});
  EXPECT_TRUE(Mixer::Current().IsPlaying(voice));

  // The mixer behind `silent` is replaced here, so that pointer is not used again.
  Mixer::Install(std::make_unique<SilentMixer>());
  auto* fresh = dynamic_cast<SilentMixer*>(&Mixer::Current());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->log().empty());
  EXPECT_FALSE(Mixer::Current().IsPlaying(voice));  // ids never repeat across mixers
  const VoiceId next = Mixer::Current().Play(ClipOfSeconds("fx", 1.0), {});
  EXPECT_NE(next, voice);
  // The current mixer is global state; the default is restored for the tests that follow.
  Mixer::Install(nullptr);
}

}  // namespace
}  // namespace engine
