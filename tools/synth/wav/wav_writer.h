#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "dsp/audio_buffer.h"

namespace synth {

// A canonical 44-byte-header RIFF/WAVE file: 16-bit PCM mono.
// Samples outside -1..1 are clamped rather than wrapped; a clip past the format's 4 GiB limit
// throws std::length_error.
std::vector<std::uint8_t> EncodeWav(const AudioBuffer& buffer);

// Writes the encoded file; throws std::runtime_error when it cannot be written completely.
void WriteWavFile(const std::filesystem::path& path, const AudioBuffer& buffer);

}  // namespace synth
