/*
 * Computes world placement on demand from the local values and the chain of parents; nothing is
 * cached, so a world query walks up to the root. Parent and child links live in the GameObjects,
 * and this code reads and reorders them there. Points go through a full matrix, while angle and
 * lossy scale are combined on their own along the chain.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// 2D affine map for x/y plus an independent scale and offset for z.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
  Vec3 t;
  float zs = 1;

  static Affine Local(const Vec3& p, float degrees, const Vec3& s) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale is applied before rotation: 90 degrees with scale (2, 1) gives a 0, b -1, c 2, d 0, so
    // the point (1, 0) lands on (0, 2).
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p, s.z};
  }
  Affine Then(const Affine& local) const {  // this ∘ local
    Affine m;
    m.a = a * local.a + b * local.c;
    m.b = a * local.b + b * local.d;
    m.c = c * local.a + d * local.c;
    m.d = c * local.b + d * local.d;
    m.t = Apply(local.t);
    m.zs = zs * local.zs;
    return m;
  }
  Vec3 Apply(const Vec3& p) const {
    return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y, zs * p.z + t.z};
  }
  Vec3 Invert(const Vec3& w) const {
    const float det = a * d - b * c;
    const float x = w.x - t.x, y = w.y - t.y;
    // A zero scale flattens the plane and has no inverse, so x and y become 0; z is solved apart,
    // with its own zero check.
    if (det == 0) return {0, 0, zs == 0 ? 0 : (w.z - t.z) / zs};
    return {(d * x - b * y) / det, (-c * x + a * y) / det, zs == 0 ? 0 : (w.z - t.z) / zs};
  }
};

Affine WorldMatrix(const Transform* t) {
  const Affine local = Affine::Local(t->localPosition(), t->localEulerZ(), t->localScale());
  const Transform* p = t->parent();
  return p ? WorldMatrix(p).Then(local) : local;
}

}  // namespace

Vec3 Transform::position() const {
  const Transform* p = parent();
  // The local position is measured in the parent's space, so the parent's matrix applies and not
  // this object's own.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::eulerZ() const {
  float sum = 0;
  for (const Transform* t = this; t; t = t->parent()) sum += t->localEulerZ_;
  return sum;
}

void Transform::SetEulerZ(float degrees) {
  const Transform* p = parent();
  // Under parents summing to 350, asking for 10 stores -340, as nothing is wrapped.
  localEulerZ_ = p ? degrees - p->eulerZ() : degrees;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent(); t; t = t->parent()) {
    // Rotation is left out, so under a turned parent with uneven scale this differs from what
    // TransformPoint does.
    s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
  }
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
  return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->transform();
}

int Transform::GetSiblingIndex() const {
  const GameObject* go = gameObject();
  const auto& siblings =
      go->parent() ? go->parent()->children() : Engine::Current().world().roots();
  auto it = std::find(siblings.begin(), siblings.end(), go);
  return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go->parent()) {
    Engine::Current().world().SetRootSiblingIndex(go, index);
    return;
  }
  auto& siblings = go->parent()->children_;
  auto it = std::find(siblings.begin(), siblings.end(), go);
  if (it == siblings.end()) return;
  siblings.erase(it);
  // The index counts without the moved object: in A, B, C, moving A to 2 leaves B, C and inserts
  // at the end, giving B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, go);
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return WorldMatrix(this).Apply(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return WorldMatrix(this).Invert(world);
}

}  // namespace engine
