#pragma once

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace engine {

// Pictures made from another picture's alpha, the same size as it so that they can be drawn at
// the same place: leave a margin round the shape for them to fit in.

// A ring of the given thickness round the shape, in one colour. Where the shape is opaque the
// ring is empty, so it can be drawn in front of the shape or behind it. A white ring can be
// tinted to any colour by the renderer.
Image DeriveOutline(const Image& source, float thicknessPx, Color color);

// The shape's silhouette in one colour (its alpha scaled by the colour's), moved by offset (in
// picture pixels, +y down) and blurred so that its edge softens over about blurPx pixels.
Image DeriveShadow(const Image& source, Vec2 offset, float blurPx, Color color);

}  // namespace engine
