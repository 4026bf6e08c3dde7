/*
 * Pins down the bytes EncodeWav writes and the files DecodeWav accepts. Header fields are read
 * straight from the bytes by small helpers, so a mistake shared by writer and reader would still
 * show. Other tests send samples through both and allow for 16-bit rounding, and damaged files are
 * made by patching a good one at fixed offsets of its 44-byte header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "wav/wav_reader.h"
#include "wav/wav_writer.h"

namespace synth {
namespace {

// Reads little-endian; at + 3 must lie inside the vector. The top byte is widened before its shift
// because it would otherwise be promoted to a signed int and could reach the sign bit.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::string TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return std::string(bytes.begin() + static_cast<long>(at),
                     bytes.begin() + static_cast<long>(at) + 4);
}

TEST(WavWriter, WritesCanonicalMonoPcmHeader) {
  AudioBuffer buffer;
  buffer.samples = {0.0f, 0.5f, -0.5f};
  const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
  ASSERT_EQ(bytes.size(), 44u + 6u);
  EXPECT_EQ(TagAt(bytes, 0), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 50 - 8 = 42.
  EXPECT_EQ(U32At(bytes, 4), 36u + 6u);
  EXPECT_EQ(TagAt(bytes, 8), "WAVE");
  EXPECT_EQ(TagAt(bytes, 12), "fmt ");
  EXPECT_EQ(U32At(bytes, 16), 16u);
  EXPECT_EQ(U16At(bytes, 20), 1u);  // PCM
  EXPECT_EQ(U16At(bytes, 22), 1u);  // mono
  EXPECT_EQ(U32At(bytes, 24), 44100u);
  // Bytes per second: 44100 frames of one 2-byte sample.
  EXPECT_EQ(U32At(bytes, 28), 88200u);
  EXPECT_EQ(U16At(bytes, 32), 2u);
  EXPECT_EQ(U16At(bytes, 34), 16u);
  EXPECT_EQ(TagAt(bytes, 36), "data");
  EXPECT_EQ(U32At(bytes, 40), 6u);
  // Samples start at byte 44, so this is the second one. 0.5 * 32767 = 16383.5 must round away
  // from zero; cutting it off would give 16383.
  EXPECT_EQ(static_cast<std::int16_t>(U16At(bytes, 46)), 16384);
  EXPECT_EQ(static_cast<std::int16_t>(U16At(bytes, 48)), -16384);
}

TEST(WavWriter, RoundTripsWithinOneQuantisationStepAndClampsOverload) {
  AudioBuffer buffer;
  for (int i = 0; i < 1000; ++i) buffer.samples.push_back(static_cast<float>(i - 500) / 500.0f);
  buffer.samples.push_back(1.7f);
  buffer.samples.push_back(-3.0f);
  const AudioBuffer back = DecodeWav(EncodeWav(buffer));
  ASSERT_EQ(back.Frames(), buffer.Frames());
  // Leaves out the two overloaded samples at the end, which cannot come back as they went in.
  for (std::size_t i = 0; i + 2 < buffer.Frames(); ++i) {
    EXPECT_NEAR(back.samples[i], buffer.samples[i], 1.0f / 32767.0f) << "sample " << i;
  }
  // Overload stays at full scale instead of wrapping round to the other sign.
  EXPECT_FLOAT_EQ(back.samples[1000], 1.0f);
  // Full scale is symmetric: a stored -32768 would read back as about -1.00003 and fail here.
  EXPECT_FLOAT_EQ(back.samples[1001], -1.0f);
}

TEST(WavWriter, EmptyClipIsAValidFile) {
  const std::vector<std::uint8_t> bytes = EncodeWav(AudioBuffer{});
  EXPECT_EQ(bytes.size(), 44u);
  EXPECT_EQ(DecodeWav(bytes).Frames(), 0u);
}

TEST(WavWriter, FileOnDiskReadsBack) {
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / "synth_wav_round_trip.wav";
  AudioBuffer buffer;
  buffer.samples = {0.25f, -0.25f, 0.0f};
  WriteWavFile(path, buffer);
  const AudioBuffer back = ReadWavFile(path);
  ASSERT_EQ(back.Frames(), 3u);
  EXPECT_NEAR(back.samples[0], 0.25f, 1e-4f);
  std::filesystem::remove(path);
}

TEST(WavWriter, UnwritablePathThrows) {
  // A missing parent folder makes the open fail whatever rights the test runs with.
  const std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / "no_such_folder_synth" / "x.wav";
  EXPECT_THROW(WriteWavFile(path, AudioBuffer{}), std::runtime_error);
}

TEST(WavReader, SkipsUnknownChunks) {
  AudioBuffer buffer;
  buffer.samples = {0.5f};
  std::vector<std::uint8_t> bytes = EncodeWav(buffer);
  // An odd-sized "LIST" chunk (padded to even) between format and data.
  const std::vector<std::uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Byte 36 is where the format chunk ends: 12 bytes of RIFF header, 8 of chunk header and 16 of
  // format.
  bytes.insert(bytes.begin() + 36, extra.begin(), extra.end());
  // The RIFF size has to grow by the 12 inserted bytes, from 38 to 50. Left alone, it would end
  // the readable range before the data chunk and decoding would throw.
  const std::uint32_t riff = U32At(bytes, 4) + static_cast<std::uint32_t>(extra.size());
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  const AudioBuffer back = DecodeWav(bytes);
  ASSERT_EQ(back.Frames(), 1u);
  EXPECT_NEAR(back.samples[0], 0.5f, 1e-4f);
}

struct BrokenFile {
  const char* what;
  std::size_t offset;  // byte to overwrite, or the length to cut the file to when value < 0
  int value;
};

TEST(WavReader, RejectsFilesItDidNotWrite) {
  AudioBuffer buffer;
  buffer.samples = {0.1f, 0.2f, 0.3f, 0.4f};
  const std::vector<std::uint8_t> good = EncodeWav(buffer);
  // The good file is 52 bytes with a RIFF size of 44. Both cuts are caught by the RIFF size check,
  // as is byte 7, the top byte of that size. Byte 25 turns the rate 0xAC44 into 0x5644, which is
  // 22084. Changing byte 36 makes "Xata", which is skipped as an unknown chunk, so the walk ends
  // without data.
  const BrokenFile cases[] = {
      {"not RIFF", 0, 'X'},       {"not WAVE", 8, 'X'},    {"float format", 20, 3},
      {"stereo", 22, 2},          {"22 kHz", 25, 0x56},    {"8-bit", 34, 8},
      {"cut in header", 30, -1},  {"cut in data", 47, -1}, {"RIFF size too big", 7, 0x7F},
      {"no data chunk", 36, 'X'},
  };
  for (const BrokenFile& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    if (c.value < 0) {
      bytes.resize(c.offset);
    } else {
      bytes[c.offset] = static_cast<std::uint8_t>(c.value);
    }
    EXPECT_THROW(DecodeWav(bytes), WavFormatError) << c.what;
  }
}

}  // namespace
}  // namespace synth
