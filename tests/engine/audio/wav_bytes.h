#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio_testing {

// Builds WAV files byte by byte, so tests can make broken ones as easily as good ones.
class WavBytes {
 public:
  WavBytes& Tag(const std::string& tag) {
    bytes_.insert(bytes_.end(), tag.begin(), tag.end());
    return *this;
  }
  WavBytes& U16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  WavBytes& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  WavBytes& Raw(const std::vector<std::uint8_t>& raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  // "RIFF" header; the size field is not checked by the reader, so any value will do.
  WavBytes& Riff() { return Tag("RIFF").U32(0).Tag("WAVE"); }
  WavBytes& Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    return Tag("fmt ")
        .U32(16)
        .U16(tag)
        .U16(channels)
        .U32(rate)
        .U32(rate * align)
        .U16(align)
        .U16(bits);
  }
  WavBytes& Data(const std::vector<std::int16_t>& samples) {
    Tag("data").U32(static_cast<std::uint32_t>(samples.size() * 2));
    for (std::int16_t s : samples) U16(static_cast<std::uint16_t>(s));
    return *this;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::audio_testing
