#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/image.h"

namespace engine {

// Writes the image as a PNG. On failure returns false and, when error is given, says why.
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& path,
                           std::string* error = nullptr);

// Reads a PNG as RGBA. A missing, unreadable or corrupt file
// gives nothing and, when error is given, the reason.
std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
