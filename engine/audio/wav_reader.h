#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Either a clip or the reason there is none.
struct ClipLoadResult {
  std::shared_ptr<const AudioClip> clip;
  std::string error;
  explicit operator bool() const { return clip != nullptr; }
};

// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo. Anything else (other sample formats,
// truncated chunks, missing chunks) is an error with a readable reason, never a crash.
ClipLoadResult ReadWav(std::string name, std::span<const std::uint8_t> bytes);

// Loads a WAV file; the clip is named after the file's stem ("click.wav" -> "click").
ClipLoadResult LoadWavFile(const std::filesystem::path& path);
// Checks the file as LoadWavFile does, but the clip reads its samples again when first played,
// so a track costs memory only once it is heard.
ClipLoadResult LoadWavFileOnDemand(const std::filesystem::path& path);
// Checks the file as LoadWavFile does; the clip is streamed: a device mixer reads it from the file
// block by block as it plays (a long music track).
ClipLoadResult LoadWavFileStreamed(const std::filesystem::path& path);

}  // namespace engine
