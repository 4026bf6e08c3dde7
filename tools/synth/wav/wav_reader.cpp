/*
 * Turns a 16-bit mono PCM WAV file into float samples and refuses other formats with
 * WavFormatError. ReadWavFile loads the whole file and hands it to DecodeWav, which checks the
 * RIFF header and then walks the chunks within the declared size. The format chunk must come
 * before the data chunk, and the first data chunk ends the walk, so whatever follows it is not
 * looked at.
 */
#include "wav/wav_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace synth {
namespace {

// A cursor over the bytes from begin up to end that throws instead of reading past end. It keeps a
// reference, so the vector must outlive it, and end must not exceed the vector's size.
class ByteReader {
 public:
  ByteReader(const std::vector<std::uint8_t>& bytes, std::size_t begin, std::size_t end)
      : bytes_(bytes), position_(begin), end_(end) {}

  bool AtEnd() const { return position_ >= end_; }
  std::size_t Position() const { return position_; }

  std::uint32_t U32() { return Take(4); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Take(2)); }
  // Moves on by four bytes even when the tag differs. The tag must have four characters, since a
  // shorter one would match on its beginning alone.
  bool Tag(std::string_view tag) {
    Need(4);
    const bool same = std::equal(tag.begin(), tag.end(), bytes_.begin() + position_);
    position_ += 4;
    return same;
  }
  std::string_view PeekTag() {
    Need(4);
    return {reinterpret_cast<const char*>(bytes_.data() + position_), 4};
  }
  void Skip(std::size_t count) {
    Need(count);
    position_ += count;
  }

 private:
  void Need(std::size_t count) const {
    // Compares with what is left instead of adding count to the position, so a huge count from a
    // file cannot overflow the sum.
    if (position_ > end_ || end_ - position_ < count) throw WavFormatError("file is cut short");
  }
  std::uint32_t Take(int count) {
    Need(static_cast<std::size_t>(count));
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
      value |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
    return value;
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_;
  std::size_t end_;
};

void CheckFormat(ByteReader& chunk, std::uint32_t size) {
  if (size < 16) throw WavFormatError("format chunk too small");
  const std::uint16_t format = chunk.U16();
  const std::uint16_t channels = chunk.U16();
  const std::uint32_t rate = chunk.U32();
  const std::uint32_t byteRate = chunk.U32();
  const std::uint16_t blockAlign = chunk.U16();
  const std::uint16_t bits = chunk.U16();
  if (format != 1 || channels != 1 || rate != static_cast<std::uint32_t>(kSampleRate) ||
      bits != 16 || blockAlign != 2 || byteRate != rate * 2) {
    throw WavFormatError("not 16-bit PCM mono at 44.1 kHz");
  }
  // A format chunk may carry extra fields; with a size of 18, two more bytes are passed over.
  chunk.Skip(size - 16);
}

}  // namespace

AudioBuffer DecodeWav(const std::vector<std::uint8_t>& bytes) {
  ByteReader header(bytes, 0, bytes.size());
  if (!header.Tag("RIFF")) throw WavFormatError("not a RIFF file");
  const std::uint32_t riffSize = header.U32();
  if (!header.Tag("WAVE")) throw WavFormatError("not a WAVE file");
  // The size counts the "WAVE" tag already read, hence the 4. Testing for less than 4 first keeps
  // the subtraction from wrapping round.
  if (riffSize < 4 || riffSize - 4 > bytes.size() - header.Position()) {
    throw WavFormatError("RIFF size runs past the end of the file");
  }

  // Ends at the declared RIFF size rather than at the end of the file, so a chunk that claims more
  // than that throws.
  ByteReader chunks(bytes, header.Position(), header.Position() + riffSize - 4);
  bool formatSeen = false;
  while (!chunks.AtEnd()) {
    const std::string_view tag = chunks.PeekTag();
    chunks.Skip(4);
    const std::uint32_t size = chunks.U32();
    if (tag == "fmt ") {
      CheckFormat(chunks, size);
      formatSeen = true;
    } else if (tag == "data") {
      if (!formatSeen) throw WavFormatError("data before format");
      if (size % 2 != 0) throw WavFormatError("data is not whole 16-bit samples");
      AudioBuffer buffer;
      buffer.samples.reserve(size / 2);
      for (std::uint32_t i = 0; i < size / 2; ++i) {
        // The cast restores the sign: 0xC000 is read as 49152 and becomes -16384.
        const auto value = static_cast<std::int16_t>(chunks.U16());
        buffer.samples.push_back(static_cast<float>(value) / 32767.0f);
      }
      return buffer;
    } else {
      // Widened before the padding byte is added, so the largest odd size does not wrap to zero
      // where size_t has 64 bits.
      chunks.Skip(static_cast<std::size_t>(size) + (size & 1u));  // chunks are padded to even sizes
    }
  }
  throw WavFormatError("no data chunk");
}

AudioBuffer ReadWavFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw WavFormatError("cannot open " + path.string());
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  return DecodeWav(bytes);
}

}  // namespace synth
