#include "engine/render2d/sprite.h"

namespace engine {

// A null texture is accepted: the rect and name then keep their defaults.
SpritePtr MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) {
    sprite->rect = {0, 0, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
    sprite->name = texture->name();
  }
  // Moved last, because the size and name are read through this pointer.
  sprite->texture = std::move(texture);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace engine
