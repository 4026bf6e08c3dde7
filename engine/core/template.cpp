/*
 * Turns a Template's builder into a placed object. Both Instantiate overloads hand BuildPlaced a
 * small step that parents and positions the new root; it runs between BeginHold and EndHold, so
 * Awake and OnEnable see the final placement.
 */
#include "engine/core/template.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Builds with the life cycle held, lets `place` position the root, then releases it.
template <class Place>
GameObject* BuildPlaced(const Template& original, Place place) {
  World& world = Engine::Current().world();
  world.BeginHold();
  GameObject* root = original.Build();
  if (root) place(root);
  // Reached even when nothing was built, as each BeginHold needs its EndHold.
  world.EndHold();
  if (!root) Log::Error("Instantiate: template '" + original.name() + "' built nothing");
  return root;
}

}  // namespace

Template::Template(std::string name, std::function<GameObject*()> build)
    : Object(std::move(name)), build_(std::move(build)) {}

GameObject* Template::Build() const {
  return build_ ? build_() : nullptr;
}

GameObject* Instantiate(const Template& original, Vec3 position, float eulerZ, Transform* parent,
                        bool worldPositionStays) {
  return BuildPlaced(original, [&](GameObject* root) {
    Transform& t = root->transform();
    if (worldPositionStays) {
      t.SetParent(parent, false);
      // The parent has to be set first, since these setters convert through it: under a parent
      // turned by 30, a world angle of 90 is stored as 60.
      t.SetPosition(position);
      t.SetEulerZ(eulerZ);
    } else {
      t.SetParent(parent, false);
      t.SetLocalPosition(position);
      t.SetLocalEulerZ(eulerZ);
    }
  });
}

GameObject* Instantiate(const Template& original, Transform* parent) {
  return BuildPlaced(original,
                     [&](GameObject* root) { root->transform().SetParent(parent, false); });
}

}  // namespace engine
