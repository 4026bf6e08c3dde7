/*
 * Converts points between world, viewport and screen space for an unrotated orthographic view, and
 * keeps the set of enabled cameras. The screen conversions go through viewport space and read the
 * current screen size on each call, so a resize needs no update here. Enabling a camera also makes
 * sure the draw system is registered.
 */
#include "engine/render2d/camera.h"

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/render2d/active_set.h"
#include "engine/render2d/draw_list.h"
#include "engine/render2d/screen.h"

namespace engine {

namespace {
ActiveSet<Camera>& Cameras() {
  static ActiveSet<Camera> set;
  return set;
}
}  // namespace

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  return {viewportRect.x * w, viewportRect.y * h, viewportRect.width * w, viewportRect.height * h};
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1;
}

float Camera::pixelsPerWorldUnit() const {
  return orthographicSize > 0 ? pixelRect().height / (2 * orthographicSize) : 0;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Vec3 c = transform().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // Maps 0..1 to -1..1 about the centre: with orthographicSize 5 and aspect 2, viewport x 0.75
  // lands 5 units right of it.
  return {c.x + (viewport.x * 2 - 1) * halfW, c.y + (viewport.y * 2 - 1) * halfH, c.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 c = transform().position();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  // A view without extent would divide by zero, so each point maps to the viewport's middle.
  if (halfH <= 0 || halfW <= 0) return {0.5f, 0.5f, world.z - c.z};
  return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f,
          world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Rect r = pixelRect();
  if (r.width <= 0 || r.height <= 0) return transform().position();
  return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Rect r = pixelRect();
  const Vec3 v = WorldToViewportPoint(world);
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

bool Camera::TakeDrawTurn() {
  const bool draws = !renderOnDemand || renderRequested_;
  // Cleared even while renderOnDemand is off, so an old request cannot cause a draw once it is
  // turned on.
  renderRequested_ = false;
  return draws;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras().items()) {
    if (c->gameObject()->tag != "MainCamera") continue;
    if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
  }
  return best;
}

void Camera::ActiveByDepth(std::vector<Camera*>& out) {
  out.assign(Cameras().items().begin(), Cameras().items().end());
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // The instance id settles equal depths, which std::sort alone would leave in unspecified
    // order.
    return std::tuple(a->depth, a->GetInstanceID()) < std::tuple(b->depth, b->GetInstanceID());
  });
}

void Camera::OnEnable() {
  Cameras().Add(this);
  EnsureDrawSystem();
}

void Camera::OnDisable() {
  Cameras().Remove(this);
}

}  // namespace engine
