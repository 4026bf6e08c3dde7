#include "engine/audio/wav_reader.h"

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

ClipLoadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  if (!reader.Tag("RIFF")) return Fail(name, "not a RIFF file");
  if (!reader.U32()) return Fail(name, "truncated header");
  if (!reader.Tag("WAVE")) return Fail(name, "not a WAVE file");

  std::optional<Format> format;
  while (reader.remaining() >= 8) {
    std::string id = reader.TagText();
    std::uint32_t size = *reader.U32();
    if (size > reader.remaining()) return Fail(name, "truncated '" + id + "' chunk");
    auto body = reader.Take(size);
    if (size % 2 == 1 && reader.remaining() > 0) reader.Take(1);  // chunks are word aligned

    if (id == "fmt ") {
      Format parsed;
      if (auto error = ParseFormat(body, parsed)) return Fail(name, *error);
      format = parsed;
    } else if (id == "data") {
      if (!format) return Fail(name, "data chunk before format chunk");
      std::size_t frameBytes = 2u * format->channels;
      if (body.size() % frameBytes != 0) return Fail(name, "data chunk ends inside a frame");
      std::vector<std::int16_t> samples(body.size() / 2);
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(body[2 * i] | (body[2 * i + 1] << 8));
      auto clip =
          std::make_shared<const AudioClip>(std::move(name), static_cast<int>(format->sampleRate),
                                            format->channels, std::move(samples));
      return {std::move(clip), {}};
    }
  }
  return Fail(name, format ? "no data chunk" : "no format chunk");
}

ClipLoadResult LoadWavFile(const std::filesystem::path& path) {
  std::string name = path.stem().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return Fail(name,
                (std::filesystem::exists(path, ec) ? "not a regular file: " : "cannot open ") +
                    path.string());
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(name, "cannot open " + path.string());
  std::vector<std::uint8_t> bytes;
  try {
    // One read of the whole file: byte by byte is slow for a music track.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(name, "cannot read " + path.string());
    bytes.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
  } catch (const std::ios_base::failure&) {
    // The stream buffer throws on a read error whatever the stream's exception mask says.
    return Fail(name, "cannot read " + path.string());
  }
  if (file.bad()) return Fail(name, "cannot read " + path.string());
  return ReadWav(std::move(name), bytes);
}

ClipLoadResult LoadWavFileOnDemand(const std::filesystem::path& path) {
  ClipLoadResult checked = LoadWavFile(path);
  if (!checked) return checked;
  const AudioClip& clip = *checked.clip;
  auto decode = [path, name = clip.name()] {
    ClipLoadResult again = LoadWavFile(path);
    if (!again) {
      Log::Error("cannot read the sound " + name + " again: " + again.error);
      return std::vector<std::int16_t>();
    }
    return again.clip->samples();
  };
  return {std::make_shared<const AudioClip>(clip.name(), clip.sampleRate(), clip.channels(),
                                            clip.frames(), std::move(decode)),
          ""};
}

}  // namespace engine
