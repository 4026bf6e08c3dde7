#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

// A prefab: a builder that makes a new root object (active or inactive as it chooses). It is
// an Object so that its instance id can key pools.
class Template : public Object {
 public:
  Template(std::string name, std::function<GameObject*()> build);
  // Runs the builder as is (components on an active root wake as they are added).
  GameObject* Build() const;

 private:
  std::function<GameObject*()> build_;
};

// Builds a copy with the life cycle held back, places it, then releases it: a copy that ends
// up active has had Awake and OnEnable before this returns (Start comes in the next start
// phase). While a screen is being built, release waits for the whole screen.
// With worldPositionStays, position and eulerZ are world values; otherwise local to parent.
GameObject* Instantiate(const Template& original, Vec3 position, float eulerZ = 0,
                        Transform* parent = nullptr, bool worldPositionStays = true);
// Keeps the template root's own local placement under parent.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

}  // namespace engine
