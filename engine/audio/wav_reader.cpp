#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 768000;

// Little-endian cursor over the file bytes; every read checks the bounds.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t remaining() const { return bytes_.size() - offset_; }
  std::size_t offset() const { return offset_; }
  std::span<const std::uint8_t> Take(std::size_t count) {
    auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
  }
  std::optional<std::uint16_t> U16() {
    if (remaining() < 2) return std::nullopt;
    auto b = Take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::optional<std::uint32_t> U32() {
    if (remaining() < 4) return std::nullopt;
    auto b = Take(4);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  }
  bool Tag(std::string_view expected) {
    if (remaining() < 4) return false;
    auto b = Take(4);
    return std::string_view(reinterpret_cast<const char*>(b.data()), 4) == expected;
  }
  std::string TagText() {
    auto b = Take(4);
    return std::string(reinterpret_cast<const char*>(b.data()), 4);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

struct Format {
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
};

ClipLoadResult Fail(const std::string& name, const std::string& reason) {
  return {nullptr, "WAV '" + name + "': " + reason};
}

// Checks a "fmt " chunk body; returns an error text or the format.
std::optional<std::string> ParseFormat(std::span<const std::uint8_t> body, Format& format) {
  ByteReader reader(body);
  auto tag = reader.U16();
  auto channels = reader.U16();
  auto rate = reader.U32();
  reader.U32();  // byte rate, derived
  reader.U16();  // block align, derived
  auto bits = reader.U16();
  if (!tag || !channels || !rate || !bits) return "format chunk too short";
  std::uint16_t formatTag = *tag;
  if (formatTag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID after the extension size,
    // valid bits and channel mask.
    reader.U16();
    reader.U16();
    reader.U32();
    auto sub = reader.U16();
    if (!sub) return "extensible format chunk too short";
    formatTag = *sub;
  }
  if (formatTag != kFormatPcm) return "not PCM (format " + std::to_string(formatTag) + ")";
  if (*bits != 16) return std::to_string(*bits) + "-bit samples, only 16-bit is supported";
  if (*channels != 1 && *channels != 2)
    return std::to_string(*channels) + " channels, only mono or stereo is supported";
  if (*rate == 0 || *rate > kMaxSampleRate)
    return "sample rate " + std::to_string(*rate) + " out of range";
  format = {*channels, *rate, *bits};
  return std::nullopt;
}

}  // namespace

namespace {

// Where a file's samples lie, from its chunks before them.
struct Layout {
  Format format;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;
};

// The chunk walk over `bytes`, the first bytes of a file of `fileSize` bytes: the data chunk
// must fit in the file, every chunk before it in `bytes`. Without the error or the layout,
// `bytes` was too short to tell.
struct LayoutResult {
  std::optional<Layout> layout;
  std::string error;
};

LayoutResult ReadLayout(std::span<const std::uint8_t> bytes, std::size_t fileSize) {
  const auto fail = [](std::string reason) {
    return LayoutResult{std::nullopt, std::move(reason)};
  };
  const bool whole = bytes.size() == fileSize;
  ByteReader reader(bytes);
  if (!reader.Tag("RIFF")) return fail("not a RIFF file");
  if (!reader.U32()) return fail("truncated header");
  if (!reader.Tag("WAVE")) return fail("not a WAVE file");

  std::optional<Format> format;
  while (reader.remaining() >= 8) {
    std::string id = reader.TagText();
    std::uint32_t size = *reader.U32();
    if (id == "data") {
      const std::size_t offset = reader.offset();
      if (size > fileSize - offset) return fail("truncated 'data' chunk");
      if (!format) return fail("data chunk before format chunk");
      if (size % (2u * format->channels) != 0) return fail("data chunk ends inside a frame");
      return {Layout{*format, offset, size}, {}};
    }
    if (size > reader.remaining()) {
      if (!whole) return {};
      return fail("truncated '" + id + "' chunk");
    }
    auto body = reader.Take(size);
    if (size % 2 == 1 && reader.remaining() > 0) reader.Take(1);  // chunks are word aligned
    if (id == "fmt ") {
      Format parsed;
      if (auto error = ParseFormat(body, parsed)) return fail(*error);
      format = parsed;
    }
  }
  if (!whole) return {};
  return fail(format ? "no data chunk" : "no format chunk");
}

// Enough of a file's start to hold the chunks before the samples in any usual file.
constexpr std::size_t kHeaderBytes = 4096;

}  // namespace

ClipLoadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes) {
  const LayoutResult read = ReadLayout(bytes, bytes.size());
  if (!read.layout) return Fail(name, read.error);
  const Layout& layout = *read.layout;
  const auto body = bytes.subspan(layout.dataOffset, layout.dataSize);
  std::vector<std::int16_t> samples(body.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(body[2 * i] | (body[2 * i + 1] << 8));
  auto clip =
      std::make_shared<const AudioClip>(std::move(name), static_cast<int>(layout.format.sampleRate),
                                        layout.format.channels, std::move(samples));
  return {std::move(clip), {}};
}

namespace {

// Reads up to `limit` bytes from the start of a regular file into `bytes` and its size into
// `fileSize`; the reason when it cannot.
std::optional<std::string> ReadStart(const std::filesystem::path& path, std::size_t limit,
                                     std::vector<std::uint8_t>& bytes, std::size_t& fileSize) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return (std::filesystem::exists(path, ec) ? "not a regular file: " : "cannot open ") +
           path.string();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return "cannot open " + path.string();
  try {
    // One read: byte by byte is slow for a music track.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return "cannot read " + path.string();
    fileSize = static_cast<std::size_t>(size);
    bytes.resize(std::min(fileSize, limit));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
  } catch (const std::ios_base::failure&) {
    // The stream buffer throws on a read error whatever the stream's exception mask says.
    return "cannot read " + path.string();
  }
  if (file.bad()) return "cannot read " + path.string();
  // A file that shrank while read is read as what was there.
  if (bytes.size() < std::min(fileSize, limit)) fileSize = bytes.size();
  return std::nullopt;
}

}  // namespace

ClipLoadResult LoadWavFile(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::vector<std::uint8_t> bytes;
  std::size_t fileSize = 0;
  if (auto error = ReadStart(path, SIZE_MAX, bytes, fileSize)) return Fail(name, *error);
  return ReadWav(std::move(name), bytes);
}

ClipLoadResult LoadWavFileOnDemand(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::vector<std::uint8_t> bytes;
  std::size_t fileSize = 0;
  if (auto error = ReadStart(path, kHeaderBytes, bytes, fileSize)) return Fail(name, *error);
  LayoutResult read = ReadLayout(bytes, fileSize);
  if (!read.layout && read.error.empty()) {
    // Long chunks before the samples: the whole file tells.
    if (auto error = ReadStart(path, SIZE_MAX, bytes, fileSize)) return Fail(name, *error);
    read = ReadLayout(bytes, fileSize);
  }
  if (!read.layout) return Fail(name, read.error);
  const Layout& layout = *read.layout;
  auto decode = [path, name] {
    ClipLoadResult again = LoadWavFile(path);
    if (!again) {
      Log::Error("cannot read the sound " + name + " again: " + again.error);
      return std::vector<std::int16_t>();
    }
    return again.clip->samples();
  };
  const std::size_t frames = layout.dataSize / (2u * layout.format.channels);
  return {
      std::make_shared<const AudioClip>(std::move(name), static_cast<int>(layout.format.sampleRate),
                                        layout.format.channels, frames, std::move(decode)),
      ""};
}

}  // namespace engine
