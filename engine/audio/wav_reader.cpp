#include "engine/audio/wav_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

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

// Where a file's samples lie, from its chunks before them.
struct Layout {
  Format format;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;

  bool operator==(const Layout& other) const {
    return format.channels == other.format.channels &&
           format.sampleRate == other.format.sampleRate && dataOffset == other.dataOffset &&
           dataSize == other.dataSize;
  }
};

struct LayoutResult {
  std::optional<Layout> layout;
  std::string error;
};

// The bytes a chunk walk reads: those of a span or of a file, by offset.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t size() const = 0;
  // Reads out.size() bytes at `offset`, inside size(); false, with the reason in `error`, when
  // they cannot be read.
  virtual bool Read(std::size_t offset, std::span<std::uint8_t> out, std::string& error) = 0;
};

class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t size() const override { return bytes_.size(); }
  bool Read(std::size_t offset, std::span<std::uint8_t> out, std::string&) override {
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

class FileSource final : public ByteSource {
 public:
  FileSource(std::ifstream& file, std::size_t size, const std::filesystem::path& path)
      : file_(file), size_(size), path_(path) {}
  std::size_t size() const override { return size_; }
  bool Read(std::size_t offset, std::span<std::uint8_t> out, std::string& error) override {
    try {
      file_.seekg(static_cast<std::streamoff>(offset));
      file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
      if (file_ && static_cast<std::size_t>(file_.gcount()) == out.size()) return true;
    } catch (const std::ios_base::failure&) {
      // The stream buffer throws on a read error whatever the stream's exception mask says.
    }
    error = "cannot read " + path_.string();
    return false;
  }

 private:
  std::ifstream& file_;
  std::size_t size_;
  const std::filesystem::path& path_;
};

// The longest format chunk body ParseFormat looks into.
constexpr std::size_t kFormatBytes = 64;

// Walks the chunks up to the data chunk, which must fit in the source; every chunk before it
// must fit too.
LayoutResult ReadLayout(ByteSource& source) {
  const auto fail = [](std::string reason) {
    return LayoutResult{std::nullopt, std::move(reason)};
  };
  const std::size_t size = source.size();
  std::string error;
  std::uint8_t header[12];
  const std::size_t headerBytes = std::min(size, sizeof header);
  if (!source.Read(0, std::span(header, headerBytes), error)) return fail(error);
  ByteReader reader(std::span<const std::uint8_t>(header, headerBytes));
  if (!reader.Tag("RIFF")) return fail("not a RIFF file");
  if (!reader.U32()) return fail("truncated header");
  if (!reader.Tag("WAVE")) return fail("not a WAVE file");

  std::optional<Format> format;
  std::size_t offset = sizeof header;
  while (size - offset >= 8) {
    std::uint8_t chunkHeader[8];
    if (!source.Read(offset, chunkHeader, error)) return fail(error);
    offset += 8;
    ByteReader chunk(chunkHeader);
    std::string id = chunk.TagText();
    std::uint32_t chunkSize = *chunk.U32();
    if (chunkSize > size - offset) return fail("truncated '" + id + "' chunk");
    if (id == "data") {
      if (!format) return fail("data chunk before format chunk");
      if (chunkSize % (2u * format->channels) != 0) return fail("data chunk ends inside a frame");
      return {Layout{*format, offset, chunkSize}, {}};
    }
    if (id == "fmt ") {
      std::vector<std::uint8_t> body(std::min<std::size_t>(chunkSize, kFormatBytes));
      if (!source.Read(offset, body, error)) return fail(error);
      Format parsed;
      if (auto reason = ParseFormat(body, parsed)) return fail(*reason);
      format = parsed;
    }
    offset += chunkSize;
    if (chunkSize % 2 == 1 && offset < size) ++offset;  // chunks are word aligned
  }
  return fail(format ? "no data chunk" : "no format chunk");
}

// Samples as the file stores them (little-endian) into the machine's order.
void FromLittleEndian(std::span<std::int16_t> samples) {
  if constexpr (std::endian::native != std::endian::little) {
    for (std::int16_t& s : samples) {
      const auto u = static_cast<std::uint16_t>(s);
      s = static_cast<std::int16_t>((u >> 8) | (u << 8));
    }
  }
}

// A regular file opened and walked up to its samples.
struct OpenedWav {
  std::ifstream file;
  Layout layout;
};

// Opens `path` and walks its chunks; the reason when it cannot.
std::optional<std::string> OpenWav(const std::filesystem::path& path, OpenedWav& opened) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return (std::filesystem::exists(path, ec) ? "not a regular file: " : "cannot open ") +
           path.string();
  }
  opened.file.open(path, std::ios::binary);
  if (!opened.file) return "cannot open " + path.string();
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return "cannot read " + path.string();
  FileSource source(opened.file, static_cast<std::size_t>(size), path);
  LayoutResult read = ReadLayout(source);
  if (!read.layout) return read.error;
  opened.layout = *read.layout;
  opened.file.seekg(static_cast<std::streamoff>(opened.layout.dataOffset));
  return std::nullopt;
}

// Reads a file's samples as they are asked for, after checking it still holds what it held when
// its clip was made.
class WavFileReader final : public SampleReader {
 public:
  WavFileReader(const std::filesystem::path& path, const Layout& expected) : path_(path) {
    if (auto error = OpenWav(path, opened_)) {
      Fail(*error);
    } else if (!(opened_.layout == expected)) {
      Fail(path.string() + " changed since it was first read");
    } else {
      remaining_ = expected.dataSize / 2;
    }
  }
  // Reads a file OpenWav has just opened.
  WavFileReader(const std::filesystem::path& path, OpenedWav opened)
      : path_(path), opened_(std::move(opened)), remaining_(opened_.layout.dataSize / 2) {}

  std::size_t Read(std::span<std::int16_t> out) override {
    const std::size_t count = std::min(out.size(), remaining_);
    if (count == 0) return 0;
    try {
      opened_.file.read(reinterpret_cast<char*>(out.data()),
                        static_cast<std::streamsize>(count * 2));
    } catch (const std::ios_base::failure&) {
      opened_.file.setstate(std::ios::badbit);
    }
    const auto got = static_cast<std::size_t>(opened_.file.gcount()) / 2;
    FromLittleEndian(out.first(got));
    remaining_ = got == count ? remaining_ - count : 0;
    if (got != count) Fail("cannot read " + path_.string());
    return got;
  }

 private:
  std::filesystem::path path_;
  OpenedWav opened_;
  std::size_t remaining_ = 0;  // samples
};

ClipLoadResult Fail(const std::string& name, const std::string& reason) {
  return {nullptr, "WAV '" + name + "': " + reason};
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, const Layout& layout,
                                          std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name),
                                           static_cast<int>(layout.format.sampleRate),
                                           layout.format.channels, std::move(samples));
}

// Checks the file now; the clip reads it when it is played.
ClipLoadResult LoadLater(const std::filesystem::path& path, bool streamed) {
  std::string name = path.stem().string();
  OpenedWav opened;
  if (auto error = OpenWav(path, opened)) return Fail(name, *error);
  const Layout layout = opened.layout;
  const std::size_t frames = layout.dataSize / (2u * layout.format.channels);
  return {std::make_shared<const AudioClip>(
              std::move(name), static_cast<int>(layout.format.sampleRate), layout.format.channels,
              frames, [path, layout] { return std::make_unique<WavFileReader>(path, layout); },
              streamed),
          ""};
}

}  // namespace

ClipLoadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes) {
  SpanSource source(bytes);
  const LayoutResult read = ReadLayout(source);
  if (!read.layout) return Fail(name, read.error);
  const Layout& layout = *read.layout;
  const auto body = bytes.subspan(layout.dataOffset, layout.dataSize);
  std::vector<std::int16_t> samples(body.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(body[2 * i] | (body[2 * i + 1] << 8));
  return {MakeClip(std::move(name), layout, std::move(samples)), {}};
}

ClipLoadResult LoadWavFile(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  OpenedWav opened;
  if (auto error = OpenWav(path, opened)) return Fail(name, *error);
  // Straight from the file into the clip's samples: a track is never in memory twice.
  const Layout layout = opened.layout;
  std::vector<std::int16_t> samples(layout.dataSize / 2);
  WavFileReader reader(path, std::move(opened));
  if (reader.Read(samples) != samples.size()) return Fail(name, reader.error());
  return {MakeClip(std::move(name), layout, std::move(samples)), {}};
}

ClipLoadResult LoadWavFileOnDemand(const std::filesystem::path& path) {
  return LoadLater(path, false);
}

ClipLoadResult LoadWavFileStreamed(const std::filesystem::path& path) {
  return LoadLater(path, true);
}

}  // namespace engine
