#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/gfx/image.h"

struct SDL_Renderer;

namespace engine {

// Reads back an area of what the renderer has drawn (call before presenting); the area is in
// pixels of the whole render target. Nothing, with the reason, when the read fails.
std::optional<Image> ReadRendererPixels(SDL_Renderer* renderer, const PixelRect& area,
                                        std::string* error = nullptr);

// Reads back the area and writes it as a PNG file.
[[nodiscard]] bool SaveRendererPng(SDL_Renderer* renderer, const PixelRect& area,
                                   const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
