#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "dsp/audio_buffer.h"

namespace synth {

class WavFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads back the files this tool writes: RIFF/WAVE, 16-bit PCM, mono, 44.1 kHz. Chunks other
// than "fmt " and "data" are skipped. Throws WavFormatError for anything else or a cut file.
AudioBuffer DecodeWav(const std::vector<std::uint8_t>& bytes);
AudioBuffer ReadWavFile(const std::filesystem::path& path);

}  // namespace synth
