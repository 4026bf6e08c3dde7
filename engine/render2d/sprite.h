#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render2d/texture.h"

namespace engine {

// A part of a texture shown in the world. pixelsPerUnit texture pixels make one world unit;
// the pivot (fraction of the rect from its bottom-left corner) sits at the object's position.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;  // texture pixels, top-left origin
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string name;

  Vec2 worldSize() const {
    return pixelsPerUnit > 0 ? Vec2{rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}
                             : Vec2{};
  }
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite of the whole texture, named after it.
SpritePtr MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                     Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine
