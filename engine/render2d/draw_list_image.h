#pragma once

#include "engine/gfx/image.h"
#include "engine/render2d/draw_list.h"

namespace engine {

enum class TextureFilter { Nearest, Bilinear };

// Draws a list on the CPU into a new picture (screenshots, headless tests): clear, then every
// quad alpha-blended in order, and the text runs in the default font when it can be opened.
Image RenderDrawListToImage(const DrawList& list, int width, int height,
                            TextureFilter filter = TextureFilter::Bilinear);

}  // namespace engine
