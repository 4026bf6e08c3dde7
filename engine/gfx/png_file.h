#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/gfx/image.h"

namespace engine {

// The largest picture read: a side, and pixels in all (128 MB as RGBA).
inline constexpr std::uint32_t kMaxPngSide = 8192;
inline constexpr std::uint64_t kMaxPngPixels = std::uint64_t{1} << 25;

// Writes the image as a PNG: encoded in memory, then written beside `path` and renamed over it,
// so that a failed write (a full disk) leaves any older file there whole. Refuses to replace
// anything but a regular file. On failure returns false and, when error is given, says why.
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& path,
                           std::string* error = nullptr);

// Reads a PNG as RGBA. A missing, unreadable, corrupt or too large file (see kMaxPngSide)
// gives nothing and, when error is given, the reason. `source` names the bytes in messages.
std::optional<Image> LoadPng(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<Image> DecodePng(std::span<const unsigned char> bytes, const std::string& source,
                               std::string* error = nullptr);

}  // namespace engine
