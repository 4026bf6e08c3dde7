/*
 * Tests WAV parsing along three paths: ReadWav on bytes in memory, LoadWavFile on a whole file,
 * and LoadWavFileOnDemand, which checks a file first and fetches its samples when they are asked
 * for. Files are put together chunk by chunk with WavBytes, so broken ones are as easy to make as
 * good ones. One table of bad files serves both the in-memory and the on-demand tests, which keeps
 * the two paths to the same verdicts and messages. Failures come back as a false result with an
 * error text.
 */
#include "engine/audio/wav_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/log_capture.h"
#include "engine/audio/wav_bytes.h"

namespace engine {
namespace {

using audio_testing::WavBytes;

TEST(WavReader, ReadsMonoAndStereoPcm) {
  // Fmt takes the format code, channels, rate and bits per sample; code 1 is plain PCM.
  auto mono =
      ReadWav("click", WavBytes().Riff().Fmt(1, 1, 22050, 16).Data({0, 100, -100, 32767}).bytes());
  ASSERT_TRUE(mono) << mono.error;
  EXPECT_EQ(mono.clip->name(), "click");
  EXPECT_EQ(mono.clip->sampleRate(), 22050);
  EXPECT_EQ(mono.clip->channels(), 1);
  EXPECT_EQ(mono.clip->samples(), (std::vector<std::int16_t>{0, 100, -100, 32767}));
  EXPECT_DOUBLE_EQ(mono.clip->length(), 4.0 / 22050);

  auto stereo = ReadWav(
      "music", WavBytes().Riff().Fmt(1, 2, 44100, 16).Data({1, -1, 2, -2, -32768, 5}).bytes());
  ASSERT_TRUE(stereo) << stereo.error;
  EXPECT_EQ(stereo.clip->channels(), 2);
  // Six samples over two channels make three frames. Length counts frames too, so a stereo clip is
  // not reported as twice as long.
  EXPECT_EQ(stereo.clip->frames(), 3u);
  // Index 4 is the left sample of the third frame; the lowest 16-bit value must survive the byte
  // conversion.
  EXPECT_EQ(stereo.clip->samples()[4], -32768);
  EXPECT_DOUBLE_EQ(stereo.clip->length(), 3.0 / 44100);
}

TEST(WavReader, SkipsOtherChunksIncludingOddSizedOnes) {
  // RIFF chunks start on even offsets, and the pad byte is not part of the stated size of 3. A
  // reader that skipped only three bytes would look for the next tag one byte early and never find
  // the format chunk.
  auto result = ReadWav("tagged", WavBytes()
                                      .Riff()
                                      .Tag("LIST")
                                      .U32(3)
                                      .Raw({'a', 'b', 'c', 0})  // three bytes plus the pad byte
                                      .Fmt(1, 1, 8000, 16)
                                      .Tag("fact")
                                      .U32(4)
                                      .U32(2)
                                      .Data({7, 8})
                                      .bytes());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->samples(), (std::vector<std::int16_t>{7, 8}));
}

TEST(WavReader, AcceptsExtensibleFormatWithPcmSubFormat) {
  WavBytes bytes;
  // The extensible format chunk is 40 bytes: the usual 16, then 8 of extra fields, then a 16-byte
  // sub-format. The tag 0xFFFE only says that the real format code opens the sub-format.
  bytes.Riff().Tag("fmt ").U32(40).U16(0xFFFE).U16(2).U32(48000).U32(48000 * 4).U16(4).U16(16);
  // The U16(1) is that code, PCM. The 14 bytes after it are left zero and the file is still
  // accepted, so the reader does not insist on them.
  bytes.U16(22).U16(16).U32(3).U16(1).Raw(std::vector<std::uint8_t>(14, 0));
  bytes.Data({1, 2});
  auto result = ReadWav("ext", bytes.bytes());
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.clip->sampleRate(), 48000);
  EXPECT_EQ(result.clip->channels(), 2);
}

// A broken file with the text its error must contain; `reason` is matched as a part of the
// message, not the whole.
struct BadWav {
  const char* label;
  std::vector<std::uint8_t> bytes;
  const char* reason;
};

std::vector<BadWav> BadWavs() {
  // Same layout as an extensible PCM file, but the sub-format opens with code 3. The expected
  // error names format 3, so the reader must report the inner code and not 0xFFFE.
  WavBytes extensibleFloat;
  extensibleFloat.Riff().Tag("fmt ").U32(40).U16(0xFFFE).U16(1).U32(8000).U32(32000).U16(4).U16(32);
  extensibleFloat.U16(22).U16(32).U32(4).U16(3).Raw(std::vector<std::uint8_t>(14, 0));
  // Each entry should break one thing, so that the reason is not in doubt. The truncated data
  // chunk claims 100 bytes but holds 4. Half a stereo frame is 2 bytes where a frame takes 4, and
  // the odd data chunk has 3 bytes where a mono frame takes 2. When adding a case, keep everything
  // ahead of the fault valid, or an earlier check may answer first.
  return {
      {"empty", {}, "not a RIFF file"},
      {"riff tag only", WavBytes().Tag("RIFF").bytes(), "truncated header"},
      {"other riff form", WavBytes().Tag("RIFF").U32(4).Tag("AVI ").bytes(), "not a WAVE file"},
      {"text file", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF"},
      {"8-bit", WavBytes().Riff().Fmt(1, 1, 8000, 8).Data({0}).bytes(), "8-bit samples"},
      {"24-bit", WavBytes().Riff().Fmt(1, 1, 8000, 24).Data({0}).bytes(), "24-bit samples"},
      {"float", WavBytes().Riff().Fmt(3, 1, 8000, 32).Data({0}).bytes(), "not PCM (format 3)"},
      {"extensible float", extensibleFloat.bytes(), "not PCM (format 3)"},
      {"three channels", WavBytes().Riff().Fmt(1, 3, 8000, 16).Data({0, 0, 0}).bytes(),
       "3 channels"},
      {"no channels", WavBytes().Riff().Fmt(1, 0, 8000, 16).Data({}).bytes(), "0 channels"},
      {"zero rate", WavBytes().Riff().Fmt(1, 1, 0, 16).Data({0}).bytes(), "sample rate 0"},
      {"huge rate", WavBytes().Riff().Fmt(1, 1, 4000000000u, 16).Data({0}).bytes(), "out of range"},
      {"short format chunk", WavBytes().Riff().Tag("fmt ").U32(8).U16(1).U16(1).U32(8000).bytes(),
       "format chunk too short"},
      {"data before format", WavBytes().Riff().Data({0}).Fmt(1, 1, 8000, 16).bytes(),
       "data chunk before format chunk"},
      {"no data", WavBytes().Riff().Fmt(1, 1, 8000, 16).bytes(), "no data chunk"},
      {"no format", WavBytes().Riff().bytes(), "no format chunk"},
      {"truncated data",
       WavBytes().Riff().Fmt(1, 1, 8000, 16).Tag("data").U32(100).U16(1).U16(2).bytes(),
       "truncated 'data' chunk"},
      {"half a stereo frame",
       WavBytes().Riff().Fmt(1, 2, 8000, 16).Tag("data").U32(2).U16(1).bytes(),
       "data chunk ends inside a frame"},
      {"odd data bytes",
       WavBytes().Riff().Fmt(1, 1, 8000, 16).Tag("data").U32(3).Raw({1, 2, 3}).bytes(),
       "data chunk ends inside a frame"},
  };
}

TEST(WavReader, RejectsBadFilesWithAReason) {
  for (const BadWav& bad : BadWavs()) {
    SCOPED_TRACE(bad.label);
    auto result = ReadWav("bad", bad.bytes);
    EXPECT_FALSE(result);
    // A failed read must hand out no clip at all, not a partly filled one.
    EXPECT_EQ(result.clip, nullptr);
    // The message carries the name passed to ReadWav, so a log line tells which sound is bad.
    EXPECT_NE(result.error.find("WAV 'bad'"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(bad.reason), std::string::npos) << result.error;
  }
}

TEST(WavReader, EveryTruncationOfAGoodFileFailsCleanly) {
  // The file is 62 bytes: 12 of header, 10 of LIST, 24 of format and 16 of data. The data chunk
  // comes last, so every shorter prefix lacks something needed: 46 bytes have no data chunk, and
  // 61 cut its last sample.
  const auto good =
      WavBytes().Riff().Tag("LIST").U32(2).U16(0).Fmt(1, 2, 8000, 16).Data({1, 2, 3, 4}).bytes();
  ASSERT_TRUE(ReadWav("good", good));
  // Stops short of the full size, since the whole file is valid and would not fail.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    // The span shows the reader only the first `length` bytes, without copying them.
    auto result = ReadWav("cut", std::span(good.data(), length));
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(WavReader, LoadsFilesNamedAfterTheirStem) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "wav_reader_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "piece_drop.wav";
  {
    const auto bytes = WavBytes().Riff().Fmt(1, 1, 8000, 16).Data({3, 4, 5}).bytes();
    // The enclosing block closes the stream, so the bytes are on disk before the file is loaded.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  auto loaded = LoadWavFile(path);
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.clip->name(), "piece_drop");
  EXPECT_EQ(loaded.clip->frames(), 3u);

  auto missing = LoadWavFile(dir / "absent.wav");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;

  // A directory does exist, so it gets a reason of its own instead of "cannot open".
  auto directory = LoadWavFile(dir);
  EXPECT_FALSE(directory);
  EXPECT_NE(directory.error.find("not a regular file"), std::string::npos) << directory.error;
  std::filesystem::remove_all(dir);
}

// Read on demand, a file is checked from its start alone; it must be refused or taken as the whole
// file would be.
TEST(WavReader, OnDemandLoadsAgreeWithWholeLoads) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "wav_reader_on_demand_test";
  std::filesystem::create_directories(dir);
  // Rewrites the same file for each case; the stream closes on return, so callers can load the
  // path at once.
  const auto write = [&](const std::vector<std::uint8_t>& bytes) {
    const auto path = dir / "sound.wav";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  };
  for (const BadWav& bad : BadWavs()) {
    SCOPED_TRACE(bad.label);
    const auto path = write(bad.bytes);
    const ClipLoadResult lazy = LoadWavFileOnDemand(path);
    EXPECT_FALSE(lazy);
    // The full texts must match, not just the reason. Both loads see the same path, so the name in
    // the message is the same as well.
    EXPECT_EQ(lazy.error, LoadWavFile(path).error);
  }
  // 30000 samples are 60000 bytes of data. The values climb by 7 and wrap around in 16 bits, so
  // samples read from a wrong offset would not match.
  std::vector<std::int16_t> samples(30000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 7);
  // The odd length calls for the pad byte added after it below. The format chunk then starts 12 +
  // 8 + 9002 = 9022 bytes in, so a check of the file's start must be able to go past a long chunk
  // to reach it.
  const std::vector<std::uint8_t> longTag(9001, 'x');
  const struct {
    const char* label;
    std::vector<std::uint8_t> bytes;
  } good[] = {
      {"plain", WavBytes().Riff().Fmt(1, 2, 22050, 16).Data(samples).bytes()},
      {"long chunk first", WavBytes()
                               .Riff()
                               .Tag("LIST")
                               .U32(9001)
                               .Raw(longTag)
                               .Raw({0})
                               .Fmt(1, 1, 8000, 16)
                               .Data(samples)
                               .bytes()},
  };
  for (const auto& file : good) {
    SCOPED_TRACE(file.label);
    const auto path = write(file.bytes);
    const ClipLoadResult lazy = LoadWavFileOnDemand(path);
    const ClipLoadResult whole = LoadWavFile(path);
    ASSERT_TRUE(lazy) << lazy.error;
    ASSERT_TRUE(whole) << whole.error;
    EXPECT_EQ(lazy.clip->name(), "sound");
    EXPECT_EQ(lazy.clip->sampleRate(), whole.clip->sampleRate());
    EXPECT_EQ(lazy.clip->channels(), whole.clip->channels());
    EXPECT_EQ(lazy.clip->frames(), whole.clip->frames());
    // The on-demand clip reads its samples from the file, so this has to come before the next case
    // overwrites it.
    EXPECT_EQ(lazy.clip->samples(), whole.clip->samples());
  }
  std::filesystem::remove_all(dir);
}

// Damaged after the check at start, a clip read on demand gives no samples (silence) and one
// logged error, however often it is asked.
TEST(WavReader, OnDemandClipOfAFileDamagedSinceGivesNoSamplesAndOneError) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "wav_reader_damaged_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "track.wav";
  // Truncating matters here: the four bad bytes must replace the good file, not just its
  // beginning.
  const auto write = [&](const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  };
  write(WavBytes().Riff().Fmt(1, 1, 8000, 16).Data({1, 2, 3}).bytes());
  const ClipLoadResult lazy = LoadWavFileOnDemand(path);
  ASSERT_TRUE(lazy) << lazy.error;
  // Written only after the load has succeeded, so the damage is first met when the samples are
  // read.
  write({'n', 'o', 'p', 'e'});
  // In place before the first read, so it catches the error that read logs.
  LogCapture log;
  EXPECT_TRUE(lazy.clip->samples().empty());
  EXPECT_TRUE(lazy.clip->samples().empty());
  // A further error reported for the same clip is dropped: the single entry must still be the one
  // from the failed read, with its RIFF reason.
  lazy.clip->ReportReadError("again");
  ASSERT_EQ(log.errors.size(), 1u);
  // The clip is named after the file's stem, which lets the log point to the damaged track.
  EXPECT_NE(log.errors[0].find("track"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[0].find("not a RIFF file"), std::string::npos) << log.errors[0];
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
