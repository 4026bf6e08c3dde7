#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::audio_testing {

// A silent mono clip of `seconds` at 1000 frames per second, so lengths are exact in tests.
inline std::shared_ptr<const AudioClip> ClipOfSeconds(std::string name, double seconds) {
  return std::make_shared<const AudioClip>(
      std::move(name), 1000, 1,
      std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

}  // namespace engine::audio_testing
