/*
 * Keeps the object tree's active state and placement consistent as flags, parents and components
 * change. SetActive and SetParent both compare activeInHierarchy before and after the change, and
 * call the world's ActivateTree or DeactivateTree only when the result differs. Attach is the
 * common path behind AddComponent.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

// The transform is put in directly, not through Attach, so it is the first component and exists
// before others can be added.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::unique_ptr<Transform>(new Transform());
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent, bool active) {
  return Engine::Current().world().CreateObject(std::move(name), parent, active);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

GameObject* GameObject::FindInHierarchy(std::string_view name) {
  if (this->name() == name) return this;
  for (GameObject* child : children_) {
    if (GameObject* found = child->FindInHierarchy(name)) return found;
  }
  return nullptr;
}

// One inactive or held ancestor is enough to make the whole branch below it inactive.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (!g->activeSelf_ || g->held_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  // A dying object can still be switched off, but not on.
  if (activeSelf_ == active || (active && dying_)) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent only the flag changes, and no callbacks run.
  if (was == now) return;
  World& world = Engine::Current().world();
  if (now) {
    world.ActivateTree(this);
  } else {
    world.DeactivateTree(this);
  }
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // A component added after the object's destruction was requested must report destroyed() as
  // well.
  if (destroyed()) c->destroyRequested_ = true;
  components_.push_back(std::move(component));
  World& world = Engine::Current().world();
  world.RegisterComponent(c);
  // Runs after the owner is set and the component is registered, so Awake can already use
  // gameObject().
  if (c->isBehaviour_ && activeInHierarchy() && !dying_) {
    world.Awaken(static_cast<Behaviour*>(c));
  }
  return c;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walking up from the new parent finds a loop before anything is changed; a loop would make
  // walks such as activeInHierarchy endless.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("SetParent: '" + name() + "' cannot become a child of itself or its descendant");
      return;
    }
  }
  // World values must be read before Reparent, while they still follow from the old parent.
  const Vec3 position = transform_->position();
  const float euler = transform_->eulerZ();
  const Vec3 scale = transform_->lossyScale();
  const bool was = activeInHierarchy();
  World& world = Engine::Current().world();
  world.Reparent(this, parent);
  if (worldPositionStays) {
    transform_->SetPosition(position);
    transform_->SetEulerZ(euler);
    // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. Where the
    // parent's scale is 0, the world value is used undivided.
    const Vec3 ps = parent ? parent->transform_->lossyScale() : Vec3{1, 1, 1};
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_->SetLocalScale(
        {divide(scale.x, ps.x), divide(scale.y, ps.y), divide(scale.z, ps.z)});
  }
  // Callbacks come after the placement is restored, so OnEnable sees the final transform.
  const bool now = activeInHierarchy();
  if (was == now) return;
  if (now) {
    world.ActivateTree(this);
  } else {
    world.DeactivateTree(this);
  }
}

}  // namespace engine
