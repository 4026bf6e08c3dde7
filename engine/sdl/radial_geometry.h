#pragma once

#include <SDL.h>

#include <vector>

#include "engine/render2d/draw_list.h"

namespace engine {

// Triangles (three vertices each) covering the part of a radially filled quad that shows:
// rotated about the quad's pivot, texture coordinates normalised to a texture of the given size
// (flips applied), vertex colour the quad's colour. Empty when nothing shows.
std::vector<SDL_Vertex> RadialFillTriangles(const DrawQuad& quad, int textureWidth,
                                            int textureHeight);

}  // namespace engine
