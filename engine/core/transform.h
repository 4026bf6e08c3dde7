#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Position, rotation about Z (degrees, counter-clockwise) and scale, relative to the parent.
// Every GameObject has exactly one; it cannot be added or destroyed on its own. Euler angles
// are kept as given (not wrapped); the world angle is the sum along the parent chain.
class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 position() const;
  void SetPosition(Vec3 world);

  float localEulerZ() const { return localEulerZ_; }
  void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; }
  float eulerZ() const;
  void SetEulerZ(float degrees);

  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 lossyScale() const;  // product of the scales along the chain

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  Transform() = default;
  Vec3 localPosition_;
  float localEulerZ_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
