/*
 * Tests points against boxes in each object's local space, and keeps the shared set of enabled
 * boxes that pointer hit testing walks.
 */
#include "engine/render2d/box_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render2d/active_set.h"
#include "engine/render2d/pointer_dispatch.h"

namespace engine {

namespace {
ActiveSet<BoxCollider2D>& Colliders() {
  static ActiveSet<BoxCollider2D> set;
  return set;
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Vec3 scale = transform().lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // a flattened box has no inside
  // Compared in local units, so size needs no scaling: with size 1 and offset 0, local x from -0.5
  // to 0.5 hits, edges included.
  const Vec2 local = transform().InverseTransformPoint(Vec3(world.x, world.y, 0)).xy() - offset;
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

const std::vector<BoxCollider2D*>& BoxCollider2D::Active() {
  return Colliders().items();
}

void BoxCollider2D::OnEnable() {
  Colliders().Add(this);
  PointerDispatch::EnsureRegistered();
}

void BoxCollider2D::OnDisable() {
  Colliders().Remove(this);
}

}  // namespace engine
