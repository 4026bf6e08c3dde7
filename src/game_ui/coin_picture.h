#pragma once

#include "engine/core/math.h"
#include "engine/gfx/image.h"

namespace lastpiece {

struct CoinStyle {
  engine::Color face = engine::Color::FromRgb8(0xF2, 0xB8, 0x2E);
  engine::Color rim = engine::Color::FromRgb8(0xC8, 0x86, 0x12);
  engine::Color mark = engine::Color::FromRgb8(0xFF, 0xE0, 0x7A);
};

// A gold coin: a disc with a darker rim, a thin inner ring and a star stamped in the middle.
void DrawCoin(engine::Image& image, engine::Vec2 centre, float radius, const CoinStyle& style = {});

}  // namespace lastpiece
