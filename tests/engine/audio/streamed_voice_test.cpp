#include "engine/audio/streamed_voice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/resample.h"
#include "engine/audio/wav_bytes.h"
#include "engine/audio/wav_reader.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

using audio_testing::WavBytes;
using Samples = std::vector<std::int16_t>;

class StreamedVoiceTest : public ::testing::Test {
 protected:
  // A track of `frames` frames whose every sample differs from its neighbours.
  std::filesystem::path WriteTrack(int rate, int channels, std::size_t frames) {
    Samples samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>((i * 7919) % 60000 - 30000);
    const auto bytes =
        WavBytes()
            .Riff()
            .Fmt(1, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 16)
            .Data(samples)
            .bytes();
    Write(bytes);
    return path();
  }
  void Write(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path path() const { return folder_ / "track.wav"; }

  // What the audio callback gets, `count` samples in pieces of `piece`, the worker topping the
  // ring up between them.
  static Samples Played(StreamedVoice& voice, std::size_t count, std::size_t piece) {
    Samples played;
    Samples buffer(piece);
    while (played.size() < count) {
      voice.Fill();
      voice.Play(buffer);
      played.insert(played.end(), buffer.begin(), buffer.end());
    }
    played.resize(count);
    return played;
  }

 private:
  // A folder of each test's own: the tests run side by side.
  storage_testing::TempFolder folder_;
};

// The track is read in blocks as it plays; what is heard must be the whole decoded track (as
// the device's format wants it), pass after pass, with nothing lost or doubled at the loop.
TEST_F(StreamedVoiceTest, PlaysWhatTheDecodedTrackWouldAcrossLoopBoundaries) {
  const struct {
    const char* label;
    int fileRate, fileChannels;
    int deviceRate, deviceChannels;
    float pitch;
  } cases[] = {
      {"device format", 8000, 2, 8000, 2, 1},    {"mono on stereo", 8000, 1, 8000, 2, 1},
      {"stereo on mono", 8000, 2, 8000, 1, 1},   {"other rate", 11025, 2, 8000, 2, 1},
      {"higher pitch", 8000, 2, 8000, 2, 1.25f}, {"lower pitch", 8000, 1, 16000, 1, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Longer than the ring, so one pass takes several fills.
    WriteTrack(c.fileRate, c.fileChannels, 9001);
    const ClipLoadResult streamed = LoadWavFileStreamed(path());
    const ClipLoadResult decoded = LoadWavFile(path());
    ASSERT_TRUE(streamed) << streamed.error;
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_TRUE(streamed.clip->streamed());
    const Samples pass = ResampleClip(*decoded.clip, c.deviceRate, c.deviceChannels, c.pitch);
    if (c.fileRate == c.deviceRate && c.fileChannels == c.deviceChannels && c.pitch == 1) {
      EXPECT_EQ(pass, decoded.clip->samples());
    }
    Samples expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), pass.begin(), pass.end());

    StreamedVoice voice(streamed.clip, c.deviceRate, c.deviceChannels, c.pitch, true);
    const auto piece = static_cast<std::size_t>(333 * c.deviceChannels);
    EXPECT_EQ(Played(voice, expected.size(), piece), expected);
    EXPECT_FALSE(voice.finished());
    EXPECT_FALSE(voice.TakeError());
  }
}

TEST_F(StreamedVoiceTest, AOneShotPlaysOnceThenFinishes) {
  WriteTrack(8000, 2, 6000);
  const ClipLoadResult streamed = LoadWavFileStreamed(path());
  ASSERT_TRUE(streamed) << streamed.error;
  const Samples whole = LoadWavFile(path()).clip->samples();
  StreamedVoice voice(streamed.clip, 8000, 2, 1, false);
  EXPECT_EQ(Played(voice, whole.size(), 500), whole);
  Samples after(500, 1);
  voice.Play(after);
  EXPECT_TRUE(voice.finished());
  EXPECT_EQ(after, Samples(500, 0));
}

// A track that was fine when the game started but is damaged when it plays: silence for as long
// as the track lasts, and its error to log once.
TEST_F(StreamedVoiceTest, ADamagedTrackPlaysAsSilenceOfItsLengthWithOneError) {
  const auto good = WavBytes().Riff().Fmt(1, 1, 8000, 16).Data(Samples(3000, 5)).bytes();
  const struct {
    const char* label;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } damages[] = {
      {"no longer a WAV file", {'n', 'o', 'p', 'e'}, "not a RIFF file"},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 1000),
       "truncated 'data' chunk"},
      {"another length", WavBytes().Riff().Fmt(1, 1, 8000, 16).Data(Samples(10)).bytes(),
       "changed since it was first read"},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.label);
    Write(good);
    const ClipLoadResult streamed = LoadWavFileStreamed(path());
    ASSERT_TRUE(streamed) << streamed.error;
    Write(damage.bytes);
    for (const bool loop : {false, true}) {
      SCOPED_TRACE(loop ? "looping" : "once");
      StreamedVoice voice(streamed.clip, 8000, 1, 1, loop);
      EXPECT_EQ(Played(voice, loop ? 7000 : 3000, 250), Samples(loop ? 7000 : 3000, 0));
      const auto error = voice.TakeError();
      ASSERT_TRUE(error);
      EXPECT_NE(error->find(damage.reason), std::string::npos) << *error;
      EXPECT_FALSE(voice.TakeError());
      Samples after(250);
      voice.Play(after);
      EXPECT_EQ(voice.finished(), !loop);
    }
  }
}

}  // namespace
}  // namespace engine
