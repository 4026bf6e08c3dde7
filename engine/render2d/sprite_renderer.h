#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render2d/sprite.h"

namespace engine {

// Draws a sprite at its object's transform. Higher sortingOrder draws later (on top); equal
// orders draw in the creation order of their objects.
class SpriteRenderer final : public Behaviour {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  std::optional<Vec2> size;  // world units before scale; the sprite's own size when unset

  // Local size actually drawn (before the transform's scale).
  Vec2 drawSize() const;
  // World axis-aligned box around the drawn sprite (rotation and scale included); an empty
  // box at the object's position without a sprite.
  Rect bounds() const;

  // Enabled renderers on active objects in draw order.
  // Into out, whose storage is kept, so a frame allocates nothing.
  static void ActiveInDrawOrder(std::vector<SpriteRenderer*>& out);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
