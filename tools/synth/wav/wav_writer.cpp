/*
 * Turns a buffer of float samples into a WAV image in memory, then optionally saves it. The header
 * is appended field by field through the little-endian put helpers, so the call order is the file
 * layout. Encoding finishes before the file is opened, so an over-long clip leaves an existing
 * file untouched.
 */
#include "wav/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace synth {
namespace {

constexpr int kBitsPerSample = 16;
constexpr std::uint16_t kPcmFormat = 1;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The array holds four characters plus the terminating NUL, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

std::int16_t ToPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Scaling by 32767 keeps +1.0 in range; -1.0 gives -32767, and 0.5 gives 16383.5, rounded to
  // 16384.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t blockAlign = kChannels * (kBitsPerSample / 8);
  // Leaves room for the 36 added to the RIFF size below, so that 32-bit field cannot wrap.
  constexpr std::size_t kMaxSamples = (0xFFFFFFFFu - 36u) / (kBitsPerSample / 8);
  if (buffer.samples.size() > kMaxSamples) throw std::length_error("clip too long for a WAV file");
  const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * (kBitsPerSample / 8));

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kPcmFormat);
  PutU16(out, kChannels);
  PutU32(out, kSampleRate);
  PutU32(out, kSampleRate * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, kBitsPerSample);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float sample : buffer.samples) PutU16(out, static_cast<std::uint16_t>(ToPcm16(sample)));
  return out;
}

void WriteWavFile(const std::filesystem::path& path, const AudioBuffer& buffer) {
  const std::vector<std::uint8_t> bytes = EncodeWav(buffer);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the check below also catches late write errors as well as a
  // failed open.
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace synth
