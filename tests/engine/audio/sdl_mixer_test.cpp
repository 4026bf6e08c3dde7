/*
 * Drives SdlMixer through a real SDL audio device, with the fixture opening one before each test
 * and the tests sharing it through mixer_. Play hands out a voice id, and the other calls act on
 * that id while Advance moves the position clock. Because a second device is refused while one is
 * open, a test that wants another must destroy mixer_ first. Clips held in memory, converted clips
 * and tracks streamed from a file go through the same steps.
 */
#include "engine/audio/sdl_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/log_capture.h"
#include "engine/audio/test_clips.h"
#include "engine/audio/wav_bytes.h"
#include "engine/audio/wav_reader.h"

namespace engine {
namespace {

using audio_testing::ClipOfSeconds;

// Runs on SDL's dummy audio driver (the test environment sets it); skips where even that
// cannot open.
class SdlMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver must be chosen before Open starts SDL audio. A driver already set in the
    // environment is kept.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 0);
    mixer_ = SdlMixer::Open(error_);
    // Skipping in SetUp also skips the test body, so the tests can use mixer_ without a null
    // check.
    if (!mixer_) GTEST_SKIP() << "no audio device: " << error_;
  }

  // Owns the open device; resetting it closes the device.
  std::unique_ptr<SdlMixer> mixer_;
  std::string error_;
};

TEST_F(SdlMixerTest, OpensPlaysAndStops) {
  EXPECT_GT(mixer_->deviceRate(), 0);
  EXPECT_GT(mixer_->deviceChannels(), 0);
  auto music = ClipOfSeconds("theme", 5.0);
  auto click = ClipOfSeconds("click", 2.0);

  // The braces hold volume, pitch and loop, in that order.
  const VoiceId loop = mixer_->Play(music, {0.5f, 1, true});
  const VoiceId shot = mixer_->Play(click, {1, 1.5f, false});
  // The same clip again while the first shot still sounds: it must get a voice of its own, not
  // restart the other.
  const VoiceId overlap = mixer_->Play(click, {1, 0.95f, false});
  ASSERT_NE(loop, kNoVoice);
  ASSERT_NE(shot, kNoVoice);
  ASSERT_NE(overlap, kNoVoice);
  EXPECT_TRUE(mixer_->IsPlaying(loop));
  EXPECT_TRUE(mixer_->IsPlaying(shot));
  EXPECT_TRUE(mixer_->IsPlaying(overlap));

  mixer_->Advance(0.5);
  EXPECT_DOUBLE_EQ(mixer_->Position(loop), 0.5);
  // Position is counted in clip time, so half a second at pitch 1.5 is 0.75.
  EXPECT_DOUBLE_EQ(mixer_->Position(shot), 0.75);
  mixer_->SetVolume(loop, 0.1f);

  mixer_->Stop(loop);
  mixer_->Stop(shot);
  EXPECT_FALSE(mixer_->IsPlaying(loop));
  EXPECT_FALSE(mixer_->IsPlaying(shot));
  // A stopped voice reports position 0, not the place where it stopped.
  EXPECT_EQ(mixer_->Position(loop), 0);
  EXPECT_TRUE(mixer_->IsPlaying(overlap));
  mixer_->Advance(0.1);
  // Stopping its neighbours must not touch this voice: it is 0.6 * 0.95 = 0.57 s into a 2 s clip.
  EXPECT_TRUE(mixer_->IsPlaying(overlap));
}

TEST_F(SdlMixerTest, RefusesWhatCannotPlay) {
  EXPECT_EQ(mixer_->Play(nullptr, {}), kNoVoice);
  EXPECT_EQ(mixer_->Play(ClipOfSeconds("empty", 0), {}), kNoVoice);
  // The clip is fine here; the pitch of 0 is what gets it refused.
  EXPECT_EQ(mixer_->Play(ClipOfSeconds("fx", 1), {1, 0, false}), kNoVoice);
  // Ids that name no voice are ignored by Stop and SetVolume and count as not playing.
  mixer_->Stop(987654321);
  mixer_->SetVolume(987654321, 1);
  EXPECT_FALSE(mixer_->IsPlaying(987654321));
}

TEST_F(SdlMixerTest, ManyOverlappingVoicesGetChannels) {
  auto click = ClipOfSeconds("click", 3.0);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 100; ++i) voices.push_back(mixer_->Play(click, {0.1f, 1, false}));
  // Checked after the last Play, so a voice cut off to make room for a later one would show up
  // here.
  for (VoiceId voice : voices) EXPECT_TRUE(mixer_->IsPlaying(voice));
}

TEST_F(SdlMixerTest, OnlyOneDeviceAtATimeAndItReopens) {
  std::string error;
  EXPECT_EQ(SdlMixer::Open(error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  auto clip = ClipOfSeconds("fx", 1.0);
  mixer_->Play(clip, {});
  // The reset cannot be folded into the assignment below: Open would run while the old mixer still
  // held the device, and be refused.
  mixer_.reset();
  mixer_ = SdlMixer::Open(error);
  ASSERT_NE(mixer_, nullptr) << error;
  // The clip was played on the closed mixer and must still be usable on the new one.
  EXPECT_NE(mixer_->Play(clip, {}), kNoVoice);
}

// A clip already in the device's format plays from its own samples; at another pitch, or on a
// device of another format, from a converted copy. Either way it plays and stops alike.
TEST_F(SdlMixerTest, PlaysClipsInTheDeviceFormatAsTheyAreAndOthersConverted) {
  mixer_.reset();
  std::string error;
  mixer_ = SdlMixer::Open(error, 1);
  ASSERT_NE(mixer_, nullptr) << error;
  const int rate = mixer_->deviceRate(), channels = mixer_->deviceChannels();
  // One second of silence built from the device's own rate and channel count, so at pitch 1
  // nothing needs converting.
  const auto native = std::make_shared<const AudioClip>(
      "native", rate, channels,
      std::vector<std::int16_t>(static_cast<std::size_t>(rate * channels)));
  for (const float pitch : {1.0f, 1.25f}) {
    SCOPED_TRACE(pitch);
    const VoiceId first = mixer_->Play(native, {1, pitch, false});
    const VoiceId second = mixer_->Play(native, {0.5f, pitch, true});
    ASSERT_NE(first, kNoVoice);
    ASSERT_NE(second, kNoVoice);
    EXPECT_TRUE(mixer_->IsPlaying(first));
    mixer_->Advance(0.25);
    // At pitch 1.25 this is 0.3125.
    EXPECT_DOUBLE_EQ(mixer_->Position(first), 0.25 * pitch);
    mixer_->Stop(first);
    EXPECT_FALSE(mixer_->IsPlaying(first));
    EXPECT_TRUE(mixer_->IsPlaying(second));
    mixer_->Stop(second);
  }
  // ClipOfSeconds makes mono clips at 1000 frames per second, far from a usual device rate.
  EXPECT_NE(mixer_->Play(ClipOfSeconds("other rate", 1.0), {}), kNoVoice);
}

// Truncates first, so a shorter second write leaves no tail of the old file behind.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A streamed track plays, loops and stops like any clip; damaged after the check at start, it
// plays as silence and its error is logged once, however often it is played.
TEST_F(SdlMixerTest, StreamsTracksAndLogsADamagedOneOnce) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "sdl_mixer_stream_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "theme.wav";
  const int rate = mixer_->deviceRate(), channels = mixer_->deviceChannels();
  // One second of track in the device's format; the samples are all 9 rather than silence.
  WriteBytes(path,
             audio_testing::WavBytes()
                 .Riff()
                 .Fmt(1, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 16)
                 .Data(std::vector<std::int16_t>(static_cast<std::size_t>(rate * channels), 9))
                 .bytes());
  const ClipLoadResult theme = LoadWavFileStreamed(path);
  ASSERT_TRUE(theme) << theme.error;
  LogCapture log;
  for (const float pitch : {1.0f, 1.5f}) {
    SCOPED_TRACE(pitch);
    const VoiceId voice = mixer_->Play(theme.clip, {0.5f, pitch, true});
    ASSERT_NE(voice, kNoVoice);
    mixer_->Advance(0.5);
    EXPECT_TRUE(mixer_->IsPlaying(voice));
    EXPECT_DOUBLE_EQ(mixer_->Position(voice), 0.5 * pitch);
    // A full second has now passed, which reaches the end at pitch 1 and 1.5 s at pitch 1.5. Only
    // looping keeps the voice playing.
    mixer_->Advance(0.5);
    EXPECT_TRUE(mixer_->IsPlaying(voice));
    mixer_->SetVolume(voice, 1);
    mixer_->Stop(voice);
    EXPECT_FALSE(mixer_->IsPlaying(voice));
  }
  EXPECT_TRUE(log.errors.empty());

  // The clip was accepted while the file was good and still refers to this path, so the damage is
  // met only when it plays.
  WriteBytes(path, {'n', 'o', 'p', 'e'});
  std::vector<VoiceId> voices;
  for (int i = 0; i < 3; ++i) {
    voices.push_back(mixer_->Play(theme.clip, {1, 1, true}));
    mixer_->Advance(0.1);
  }
  for (const VoiceId voice : voices) EXPECT_TRUE(mixer_->IsPlaying(voice));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("theme"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("not a RIFF file"), std::string::npos) << log.errors[0];
  mixer_.reset();  // closes with the streams still playing
  std::filesystem::remove_all(dir);
}

TEST_F(SdlMixerTest, CanBeTheCurrentMixer) {
  // Ownership moves to the global slot and leaves mixer_ null, so the rest of the test goes
  // through Current().
  Mixer::Install(std::move(mixer_));
  const VoiceId voice = Mixer::Current().Play(ClipOfSeconds("fx", 1.0), {});
  EXPECT_TRUE(Mixer::Current().IsPlaying(voice));
  Mixer::Install(nullptr);  // closes the device
  std::string error;
  // Opening succeeds only if the line above really released the device.
  EXPECT_NE(SdlMixer::Open(error), nullptr) << error;
}

}  // namespace
}  // namespace engine
